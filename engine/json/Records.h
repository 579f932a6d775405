#pragma once
// Records read from and written to JSON by member name.
//
// A record lists its fields, in the order they are written, with a member template:
//
//   template <class Visitor>
//   void VisitFields(Visitor&& field) {
//     field("enemyIndex", enemyIndex);
//     field("spawnSides", spawnSides);
//   }
//
// Reading starts from a value-initialised record and gives each field the member of the same
// name, compared without regard to ASCII case (an exact match wins over a case-insensitive
// one). Members with no field are ignored; fields with no member, or whose member is null,
// keep their zero value. Data of the wrong shape never crashes: a member of the wrong type, a
// number outside the field's range or an unknown enumeration name throws ConversionError,
// which names the member's path (`"3"[2].spawnSides[0]`) and what was expected.
//
// Field types: bool, integers up to 64 bits (signed) or 32 bits (unsigned), float, double,
// std::string, enumerations with EnumNames, std::vector of field types, glm vectors (written
// {"x":..,"y":..,"z":..}) and nested records. Integer fields also take whole numbers written
// with a fraction part (3.0), which some tools produce.
//
// Enumerations are written by name. The enumeration's owner specialises EnumNames
// (engine/json/EnumNames.h, which a header can include without the JSON library):
//
//   namespace engine::json {
//   template <>
//   struct EnumNames<Side> {
//     static constexpr std::string_view typeName = "Side";
//     static constexpr std::array values{std::pair{Side::left, std::string_view("left")}, ...};
//     static constexpr bool flags = true;  // optional: any combination of the bits is valid
//   };
//   }
//
// Names are read without regard to case (exact match first). An integer is accepted too,
// because engines' JSON utilities store enumerations as numbers, provided it is a declared
// value or, for flags, a combination of declared bits. A value with no name of its own (a
// combination of flags) is written as its number, which reads back to the same value.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/EnumNames.h"
#include "engine/json/Json.h"

namespace engine::json {

class ConversionError : public std::runtime_error {
 public:
  // what() reads "source: path: problem", leaving out the parts that are empty.
  ConversionError(std::string path, std::string problem, std::string sourceName = {});

  const std::string& path() const { return path_; }
  const std::string& problem() const { return problem_; }
  const std::string& sourceName() const { return sourceName_; }

 private:
  std::string path_;
  std::string problem_;
  std::string sourceName_;
};

template <class T>
concept FieldRecord = std::is_class_v<T> && requires(T& record) {
  record.VisitFields([](std::string_view, auto&) {});
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::typeName;
  EnumNames<E>::values;
};

namespace detail {

// Where a value sits in its document; built on the stack as the reader descends and turned
// into text only when something is wrong.
class Path {
 public:
  static Path Root(std::string_view text) { return Path(nullptr, Kind::Root, text, 0); }
  Path Member(std::string_view name) const { return Path(this, Kind::Member, name, 0); }
  Path Index(std::size_t index) const { return Path(this, Kind::Index, {}, index); }
  std::string ToString() const;

 private:
  enum class Kind { Root, Member, Index };
  Path(const Path* parent, Kind kind, std::string_view text, std::size_t index)
      : parent_(parent), kind_(kind), text_(text), index_(index) {}

  const Path* parent_;
  Kind kind_;
  std::string_view text_;
  std::size_t index_;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// The member `name` of an object: an exact match, else the first that differs only in case.
const Json* FindMember(const Json& object, std::string_view name);

[[noreturn]] void ThrowMismatch(const Path& path, std::string_view expected, const Json& found);
[[noreturn]] void ThrowUnknownEnumName(const Path& path, std::string_view typeName,
                                       std::string_view name);
[[noreturn]] void ThrowUnknownEnumValue(const Path& path, std::string_view typeName,
                                        std::int64_t value);

bool ReadBool(const Json& json, const Path& path);
std::int64_t ReadInteger(const Json& json, const Path& path, std::int64_t min, std::int64_t max);
float ReadFloat(const Json& json, const Path& path);
double ReadDouble(const Json& json, const Path& path);
std::string ReadString(const Json& json, const Path& path);

// The double whose shortest text equals the float's, so 0.9f is written 0.9, not 0.899999976.
double ShortestDouble(float value);

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class Allocator>
struct IsStdVector<std::vector<T, Allocator>> : std::true_type {};

template <class T>
struct IsGlmVector : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q>
struct IsGlmVector<glm::vec<L, T, Q>> : std::true_type {};

inline constexpr std::string_view kVectorComponents[] = {"x", "y", "z", "w"};

template <class E>
constexpr bool IsFlags() {
  if constexpr (requires { EnumNames<E>::flags; }) {
    return EnumNames<E>::flags;
  } else {
    return false;
  }
}

template <class E>
bool IsValidEnumValue(std::int64_t number) {
  using Underlying = std::underlying_type_t<E>;
  if constexpr (IsFlags<E>()) {
    std::int64_t declaredBits = 0;
    for (const auto& entry : EnumNames<E>::values) {
      declaredBits |= static_cast<std::int64_t>(static_cast<Underlying>(entry.first));
    }
    return (number & ~declaredBits) == 0;
  } else {
    for (const auto& entry : EnumNames<E>::values) {
      if (static_cast<std::int64_t>(static_cast<Underlying>(entry.first)) == number) return true;
    }
    return false;
  }
}

template <class E>
E ReadEnum(const Json& json, const Path& path) {
  using Names = EnumNames<E>;
  using Underlying = std::underlying_type_t<E>;
  if (json.is_string()) {
    const std::string& name = json.get_ref<const std::string&>();
    for (const auto& entry : Names::values) {
      if (entry.second == name) return entry.first;
    }
    for (const auto& entry : Names::values) {
      if (EqualsIgnoringCase(entry.second, name)) return entry.first;
    }
    ThrowUnknownEnumName(path, Names::typeName, name);
  }
  if (json.is_number()) {
    const std::int64_t number = ReadInteger(json, path, std::numeric_limits<Underlying>::min(),
                                            std::numeric_limits<Underlying>::max());
    if (!IsValidEnumValue<E>(number)) ThrowUnknownEnumValue(path, Names::typeName, number);
    return static_cast<E>(static_cast<Underlying>(number));
  }
  ThrowMismatch(path, std::string("a ") + std::string(Names::typeName) + " name", json);
}

template <class T>
void ReadValue(const Json& json, T& out, const Path& path);

template <class Vector>
void ReadArray(const Json& json, Vector& out, const Path& path) {
  using Element = typename Vector::value_type;
  if (!json.is_array()) ThrowMismatch(path, "an array", json);
  out.clear();
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    Element element{};
    ReadValue(json[i], element, path.Index(i));
    out.push_back(std::move(element));
  }
}

template <class Vector>
void ReadGlmVector(const Json& json, Vector& out, const Path& path) {
  if (!json.is_object()) ThrowMismatch(path, "an object", json);
  for (glm::length_t i = 0; i < Vector::length(); ++i) {
    const std::string_view name = kVectorComponents[i];
    const Json* member = FindMember(json, name);
    if (member != nullptr && !member->is_null()) ReadValue(*member, out[i], path.Member(name));
  }
}

template <class Record>
void ReadRecord(const Json& json, Record& record, const Path& path) {
  if (!json.is_object()) ThrowMismatch(path, "an object", json);
  record.VisitFields([&json, &path](std::string_view name, auto& field) {
    const Json* member = FindMember(json, name);
    if (member != nullptr && !member->is_null()) ReadValue(*member, field, path.Member(name));
  });
}

template <class T>
void ReadValue(const Json& json, T& out, const Path& path) {
  if constexpr (std::is_same_v<T, bool>) {
    out = ReadBool(json, path);
  } else if constexpr (std::is_integral_v<T>) {
    static_assert(std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t),
                  "64-bit unsigned fields are not supported");
    out = static_cast<T>(
        ReadInteger(json, path, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  } else if constexpr (std::is_same_v<T, float>) {
    out = ReadFloat(json, path);
  } else if constexpr (std::is_same_v<T, double>) {
    out = ReadDouble(json, path);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = ReadString(json, path);
  } else if constexpr (NamedEnum<T>) {
    out = ReadEnum<T>(json, path);
  } else if constexpr (IsStdVector<T>::value) {
    ReadArray(json, out, path);
  } else if constexpr (IsGlmVector<T>::value) {
    ReadGlmVector(json, out, path);
  } else if constexpr (FieldRecord<T>) {
    ReadRecord(json, out, path);
  } else {
    static_assert(kAlwaysFalse<T>, "unsupported field type");
  }
}

template <class T>
Json WriteValue(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return Json(ShortestDouble(value));
  } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (NamedEnum<T>) {
    for (const auto& entry : EnumNames<T>::values) {
      if (entry.first == value) return Json(std::string(entry.second));
    }
    return Json(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
  } else if constexpr (IsStdVector<T>::value) {
    using Element = typename T::value_type;
    Json array = Json::array();
    for (const Element& element : value) array.push_back(WriteValue<Element>(element));
    return array;
  } else if constexpr (IsGlmVector<T>::value) {
    Json object = Json::object();
    for (glm::length_t i = 0; i < T::length(); ++i) {
      object[std::string(kVectorComponents[i])] = WriteValue(value[i]);
    }
    return object;
  } else if constexpr (FieldRecord<T>) {
    Json object = Json::object();
    // VisitFields is written once, for reading and writing; the writer only looks.
    const_cast<T&>(value).VisitFields([&object](std::string_view name, const auto& field) {
      object[std::string(name)] = WriteValue(field);
    });
    return object;
  } else {
    static_assert(kAlwaysFalse<T>, "unsupported field type");
  }
}

}  // namespace detail

// Any field type from JSON; rootPath prefixes the paths in error messages.
template <class T>
T ToValue(const Json& json, std::string_view rootPath = {}) {
  T value{};
  detail::ReadValue(json, value, detail::Path::Root(rootPath));
  return value;
}

template <FieldRecord Record>
Record ToRecord(const Json& json, std::string_view rootPath = {}) {
  return ToValue<Record>(json, rootPath);
}

template <class T>
Json ToJson(const T& value) {
  return detail::WriteValue(value);
}

// Members in declaration order; WriteCompact gives the stored form {"id":1,"count":2}.
template <FieldRecord Record>
Json FromRecord(const Record& record) {
  return detail::WriteValue(record);
}

// No spaces, and text that is not UTF-8 is replaced rather than thrown over.
inline std::string WriteCompact(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json
