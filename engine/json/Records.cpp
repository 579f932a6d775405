/*
 * Holds the parts of the record reader and writer that need no templates: type and range checks on
 * single JSON values, member lookup and error text. Each Read function takes a value with its Path
 * and either returns the converted value or throws ConversionError, never a default. Paths are
 * chains of nodes pointing at their parents, so the text is built only when an error is thrown.
 * ShortestDouble() serves the writing side.
 */
#include "engine/json/Records.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace engine::json {
namespace {

// Bytes outside A to Z pass unchanged, so the result does not depend on the locale and non-ASCII
// letters must match exactly.
char ToLowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ComposeMessage(const std::string& sourceName, const std::string& path,
                           const std::string& problem) {
  std::string message;
  if (!sourceName.empty()) message += sourceName + ": ";
  if (!path.empty()) message += path + ": ";
  return message + problem;
}

// Numbers are shown with their value, since a range error is unclear without it; for other types
// the type name is enough and keeps long strings or objects out of the message.
std::string Describe(const Json& json) {
  if (json.is_number()) return std::string(json.type_name()) + " " + json.dump();
  return json.type_name();
}

}  // namespace

// The base class is initialised first, so ComposeMessage() reads the strings before the members
// move them away.
ConversionError::ConversionError(std::string path, std::string problem, std::string sourceName)
    : std::runtime_error(ComposeMessage(sourceName, path, problem)),
      path_(std::move(path)),
      problem_(std::move(problem)),
      sourceName_(std::move(sourceName)) {}

namespace detail {

// Recurses to the root first, then appends this node's part on the way back: root "save", member
// "items", index 2 gives save.items[2]. With an empty root the first member gets no leading dot.
// Every parent node must still be alive.
std::string Path::ToString() const {
  std::string text = parent_ != nullptr ? parent_->ToString() : std::string();
  switch (kind_) {
    case Kind::Root:
      text += text_;
      break;
    case Kind::Member:
      if (!text.empty()) text += '.';
      text += text_;
      break;
    case Kind::Index:
      text += '[' + std::to_string(index_) + ']';
      break;
  }
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
  }
  return true;
}

// The scan goes on after a match that differs in case, because an exact one may follow: for "id",
// an object holding "ID" and then "id" yields the second. The result points into the object, and
// is null when nothing matches. The argument must be an object, or get_ref throws the library's
// own type error.
const Json* FindMember(const Json& object, std::string_view name) {
  const Json* caseInsensitiveMatch = nullptr;
  for (const auto& [key, value] : object.get_ref<const Json::object_t&>()) {
    if (key == name) return &value;
    if (caseInsensitiveMatch == nullptr && EqualsIgnoringCase(key, name)) {
      caseInsensitiveMatch = &value;
    }
  }
  return caseInsensitiveMatch;
}

void ThrowMismatch(const Path& path, std::string_view expected, const Json& found) {
  throw ConversionError(path.ToString(),
                        "expected " + std::string(expected) + ", found " + Describe(found));
}

void ThrowUnknownEnumName(const Path& path, std::string_view typeName, std::string_view name) {
  throw ConversionError(path.ToString(),
                        "unknown " + std::string(typeName) + " name \"" + std::string(name) + "\"");
}

void ThrowUnknownEnumValue(const Path& path, std::string_view typeName, std::int64_t value) {
  throw ConversionError(path.ToString(),
                        "no " + std::string(typeName) + " has the value " + std::to_string(value));
}

bool ReadBool(const Json& json, const Path& path) {
  if (!json.is_boolean()) ThrowMismatch(path, "a boolean", json);
  return json.get<bool>();
}

std::int64_t ReadInteger(const Json& json, const Path& path, std::int64_t min, std::int64_t max) {
  const std::string expected =
      "an integer from " + std::to_string(min) + " to " + std::to_string(max);
  std::int64_t value = 0;
  // Tested before is_number_integer(), which is also true for unsigned values; a value above the
  // signed maximum would otherwise turn negative in the conversion.
  if (json.is_number_unsigned()) {
    const auto unsignedValue = json.get<std::uint64_t>();
    if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      ThrowMismatch(path, expected, json);
    }
    value = static_cast<std::int64_t>(unsignedValue);
  } else if (json.is_number_integer()) {
    value = json.get<std::int64_t>();
  } else if (json.is_number_float()) {
    const double number = json.get<double>();
    // 2^63 is exact as a double; anything in [-2^63, 2^63) converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    // The whole-number test also rejects NaN, which is unequal to itself. So 3.0 passes as 3 and
    // 3.5 is refused.
    if (std::trunc(number) != number || number < -kLimit || number >= kLimit) {
      ThrowMismatch(path, expected, json);
    }
    value = static_cast<std::int64_t>(number);
  } else {
    ThrowMismatch(path, "an integer", json);
  }
  // The caller's limits apply to all three number forms here, so with limits of -128 to 127 both
  // 300 and 300.0 are refused.
  if (value < min || value > max) ThrowMismatch(path, expected, json);
  return value;
}

double ReadDouble(const Json& json, const Path& path) {
  if (!json.is_number()) ThrowMismatch(path, "a number", json);
  return json.get<double>();
}

float ReadFloat(const Json& json, const Path& path) {
  const double number = ReadDouble(json, path);
  // Checked before narrowing, since converting a double beyond the float range is undefined; 1e39
  // is refused here.
  if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
    ThrowMismatch(path, "a number within the range of a float", json);
  }
  return static_cast<float>(number);
}

std::string ReadString(const Json& json, const Path& path) {
  if (!json.is_string()) ThrowMismatch(path, "a string", json);
  return json.get<std::string>();
}

// Goes through text: 0.1f widened directly is about 0.100000001490116, but its shortest text is
// "0.1", which reads back as the double 0.1. Infinity and NaN skip the text step and are only
// widened.
double ShortestDouble(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
  double result = static_cast<double>(value);
  std::from_chars(buffer, written.ptr, result);
  return result;
}

}  // namespace detail
}  // namespace engine::json
