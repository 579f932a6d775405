/*
 * Checks the conversion between JSON and C++ records in both directions. A record hands its
 * fields, by name and reference, to a visitor, and an enum gets its names from an EnumNames
 * specialisation; ToRecord and ToValue use these to read, FromRecord to write. Sample gathers the
 * different kinds of field, so one comparison with an expected value covers them together. The
 * last test closes the loop by reading back what was written.
 */
#include "engine/json/Records.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace records_test {

// No enumerator is zero, so a value-initialised Colour holds a number without a name. red | green
// would be 3, which is refused on reading because this enum is not declared as flags.
enum class Colour : int32_t { red = 1, green = 2 };
enum class Side : int32_t { left = 1, right = 2, top = 4 };

// A scoped enum has no built-in |, so the values go through int32_t; left | top gives 5, a valid
// Side value without an enumerator of its own.
constexpr Side operator|(Side a, Side b) {
  return static_cast<Side>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

struct Inner {
  int32_t id = 0;
  float weight = 0;

  bool operator==(const Inner&) const = default;

  // The visitor receives a reference to the member itself, so reading can assign through it. The
  // order of these calls is the order in which the members are written.
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("id", id);
    field("weight", weight);
  }
};

struct Sample {
  bool enabled = false;
  int32_t count = 0;
  int64_t big = 0;
  float ratio = 0;
  double precise = 0;
  std::string name;
  Colour colour{};
  std::vector<Side> sides;
  std::vector<Inner> items;
  glm::vec3 position{};
  glm::vec2 offset{};
  Inner inner;

  bool operator==(const Sample&) const = default;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("enabled", enabled);
    field("count", count);
    field("big", big);
    field("ratio", ratio);
    field("precise", precise);
    field("name", name);
    field("colour", colour);
    field("sides", sides);
    field("items", items);
    field("position", position);
    field("offset", offset);
    field("inner", inner);
  }
};

struct StoredEntry {
  int32_t id = 0;
  int32_t count = 0;
  int32_t level = 0;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("id", id);
    field("count", count);
    field("level", level);
  }
};

struct StoredList {
  std::vector<StoredEntry> list;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("list", list);
  }
};

}  // namespace records_test

namespace engine::json {
// Has to be declared before the first conversion that needs it is instantiated. The typeName ends
// up in error texts such as "no Colour has the value 3".
template <>
struct EnumNames<records_test::Colour> {
  static constexpr std::string_view typeName = "Colour";
  static constexpr std::array<std::pair<records_test::Colour, std::string_view>, 2> values{{
      {records_test::Colour::red, "red"},
      {records_test::Colour::green, "green"},
  }};
};

template <>
struct EnumNames<records_test::Side> {
  static constexpr std::string_view typeName = "Side";
  // With flags set, a number is accepted when declared bits make it up: 5 is left | top and 0 has
  // no bit set, while 8 lies outside left | right | top, which is 7.
  static constexpr bool flags = true;
  static constexpr std::array<std::pair<records_test::Side, std::string_view>, 3> values{{
      {records_test::Side::left, "left"},
      {records_test::Side::right, "right"},
      {records_test::Side::top, "top"},
  }};
};
}  // namespace engine::json

namespace engine::json {
namespace {

using records_test::Colour;
using records_test::Inner;
using records_test::Sample;
using records_test::Side;

Json Parse(const char* text) {
  return Json::parse(text);
}

TEST(Records, ReadEveryFieldTypeByMemberNameIgnoringCase) {
  const Sample sample = ToRecord<Sample>(Parse(R"({
    "ENABLED": true, "Count": -7, "big": 9000000000, "ratio": 0.25, "Precise": 0.1,
    "name": "grunt", "colour": "green", "sides": ["top", "Left"],
    "items": [{"ID": 1, "weight": 2.5}, {"id": 2}],
    "position": {"X": 1, "y": 2, "z": 3}, "offset": {"x": -1, "y": 0.5},
    "inner": {"id": 9, "weight": 1}
  })"));

  Sample expected;
  expected.enabled = true;
  expected.count = -7;
  // Needs more than 32 bits, so a reader that went through a 32-bit integer would fail here.
  expected.big = 9000000000;
  expected.ratio = 0.25f;
  expected.precise = 0.1;
  expected.name = "grunt";
  expected.colour = Colour::green;
  expected.sides = {Side::top, Side::left};
  // The second item leaves out its weight, which therefore stays 0.
  expected.items = {{1, 2.5f}, {2, 0}};
  expected.position = {1, 2, 3};
  expected.offset = {-1, 0.5f};
  expected.inner = {9, 1};
  EXPECT_EQ(sample, expected);
}

// In the first text the exact match wins although it comes second. In the second neither spelling
// is exact and the first one written wins, which needs an object that keeps its member order:
// sorted by key, "ID" would come before "Id" and give 3.
TEST(Records, ExactCaseMemberWinsOverOneDifferingOnlyInCase) {
  EXPECT_EQ(ToRecord<Inner>(Parse(R"({"ID": 2, "id": 1})")).id, 1);
  EXPECT_EQ(ToRecord<Inner>(Parse(R"({"Id": 2, "ID": 3})")).id, 2);
}

// A null count is treated like an absent one, not as a type error.
TEST(Records, MissingOrNullMembersKeepZeroAndSurplusMembersAreIgnored) {
  const Sample sample =
      ToRecord<Sample>(Parse(R"({"name": "x", "count": null, "unknown": [1, 2], "Extra": {}})"));

  Sample expected;
  expected.name = "x";
  EXPECT_EQ(sample, expected);
}

TEST(Records, EnumsReadByNameOrByDeclaredNumber) {
  const Sample sample = ToRecord<Sample>(Parse(R"({"colour": 2, "sides": ["RIGHT", 5, 0]})"));

  EXPECT_EQ(sample.colour, Colour::green);
  ASSERT_EQ(sample.sides.size(), 3u);
  EXPECT_EQ(sample.sides[0], Side::right);
  EXPECT_EQ(static_cast<int32_t>(sample.sides[1]), 5);  // left | top
  EXPECT_EQ(static_cast<int32_t>(sample.sides[2]), 0);
}

// The path must match exactly, the problem only as a part of the message.
struct BadDataCase {
  const char* text;
  const char* path;
  const char* problem;
};

TEST(Records, BadDataThrowsConversionErrorNamingTheMemberPath) {
  // The numbers sit outside their field's range: 3000000000 is above the int32_t maximum,
  // 18446744073709551615 is 2^64 - 1 and too large for int64_t, and 1e300 fits a double but not a
  // float. An error at the root has an empty path.
  const BadDataCase cases[] = {
      {R"({"count": "7"})", "count", "expected an integer, found string"},
      {R"({"count": 2.5})", "count", "expected an integer from -2147483648 to 2147483647"},
      {R"({"count": 3000000000})", "count", "found number 3000000000"},
      {R"({"big": 18446744073709551615})", "big", "expected an integer from"},
      {R"({"enabled": 1})", "enabled", "expected a boolean, found number"},
      {R"({"ratio": 1e300})", "ratio", "range of a float"},
      {R"({"name": 5})", "name", "expected a string"},
      {R"({"items": [{"id": 1}, {"id": "x"}]})", "items[1].id", "expected an integer"},
      {R"({"items": {"id": 1}})", "items", "expected an array, found object"},
      {R"({"sides": ["left", "up"]})", "sides[1]", "unknown Side name \"up\""},
      {R"({"sides": [8]})", "sides[0]", "no Side has the value 8"},
      {R"({"sides": [true]})", "sides[0]", "expected a Side name, found boolean"},
      {R"({"colour": 3})", "colour", "no Colour has the value 3"},
      {R"({"position": [1, 2, 3]})", "position", "expected an object, found array"},
      {R"({"position": {"z": "far"}})", "position.z", "expected a number"},
      {R"({"inner": 5})", "inner", "expected an object"},
      {R"([1])", "", "expected an object, found array"},
  };
  for (const BadDataCase& bad : cases) {
    SCOPED_TRACE(bad.text);
    try {
      ToRecord<Sample>(Parse(bad.text));
      // Records the failure and goes on, so the remaining cases still run; FAIL would leave the
      // test here.
      ADD_FAILURE() << "converted without error";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.path(), bad.path);
      EXPECT_NE(error.problem().find(bad.problem), std::string::npos) << error.problem();
      EXPECT_NE(std::string(error.what()).find(bad.problem), std::string::npos);
    }
  }
}

// The root text goes in front of the path unchanged. The two empty objects convert without error,
// so the fault is found at index 2.
TEST(Records, PathStartsFromTheGivenRoot) {
  try {
    ToValue<std::vector<Sample>>(Parse(R"([{}, {}, {"sides": ["down"]}])"), "\"3\"");
    FAIL() << "converted without error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.path(), "\"3\"[2].sides[0]");
    EXPECT_EQ(std::string(error.what()), "\"3\"[2].sides[0]: unknown Side name \"down\"");
  }
}

TEST(Records, WriteMembersInDeclarationOrderCompactly) {
  const records_test::StoredList stored{{{1, 2, 3}, {4, 5, 6}}};
  EXPECT_EQ(WriteCompact(FromRecord(stored)),
            R"({"list":[{"id":1,"count":2,"level":3},{"id":4,"count":5,"level":6}]})");

  Sample sample;
  sample.enabled = true;
  sample.ratio = 0.9f;
  sample.name = "a\"b";
  sample.colour = Colour::red;
  // top has a name and is written as one; left | right is 3, which has none, and is written as the
  // number.
  sample.sides = {Side::top, Side::left | Side::right};
  sample.items = {{7, 0.1f}};
  sample.position = {1, 2, 3};
  // Floats come out with few digits: 0.9f as 0.9, not as the longer expansion it has as a double.
  // A whole float keeps its .0, while integers have none.
  EXPECT_EQ(WriteCompact(FromRecord(sample)),
            R"({"enabled":true,"count":0,"big":0,"ratio":0.9,"precise":0.0,"name":"a\"b",)"
            R"("colour":"red","sides":["top",3],"items":[{"id":7,"weight":0.1}],)"
            R"("position":{"x":1.0,"y":2.0,"z":3.0},"offset":{"x":0.0,"y":0.0},)"
            R"("inner":{"id":0,"weight":0.0}})");
}

// Equality is exact, so the written digits must identify the same float or double again, even for
// a third or 1e-8. The side left | top travels as the number 5.
TEST(Records, WrittenRecordReadsBackEqual) {
  Sample sample;
  sample.count = -3;
  sample.big = -9000000000;
  sample.ratio = 1.0f / 3.0f;
  sample.precise = 1.0 / 3.0;
  sample.colour = Colour::green;
  sample.sides = {Side::left | Side::top, Side::right};
  sample.items = {{1, 0.7f}, {2, 1e-8f}};
  sample.position = {0.1f, -0.2f, 3e5f};
  sample.inner = {5, 123.456f};

  EXPECT_EQ(ToRecord<Sample>(Json::parse(WriteCompact(FromRecord(sample)))), sample);
}

}  // namespace
}  // namespace engine::json
