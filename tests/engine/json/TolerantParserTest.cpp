/*
 * Pins down a JSON parser that also accepts member names without quotes. ParseTolerant takes the
 * text and a source name and returns a Json value, or throws a ParseError with line, column and
 * problem. Bare names get quotes on the way, so the tests hold string contents, error positions
 * and messages to the text as it was written.
 */
#include "engine/json/TolerantParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::json {
namespace {

TEST(TolerantParser, ReadsBareMemberNamesBesideQuotedOnes) {
  const Json json = ParseTolerant(
      "{ maxLevel: 100, \"offset\": 1,\n"
      "  nested: { $id_2: [ { inner: true }, 3 ], \"quoted\" : null },\n"
      "  last\t: -1.5 }",
      "units.json");

  EXPECT_EQ(json["maxLevel"], 100);
  EXPECT_EQ(json["offset"], 1);
  EXPECT_EQ(json["nested"]["$id_2"][0]["inner"], true);
  EXPECT_EQ(json["nested"]["$id_2"][1], 3);
  EXPECT_TRUE(json["nested"]["quoted"].is_null());
  EXPECT_EQ(json["last"], -1.5);
}

// Sorted keys would put alpha first, so zeta in front shows that the written order is kept.
TEST(TolerantParser, KeepsMembersInTheOrderWritten) {
  const Json json = ParseTolerant("{ zeta: 1, alpha: 2, \"mid\": 3 }", "order.json");

  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
}

// The contents imitate bare names after a brace or comma, where quotes would be added outside a
// string. The escaped quotes in c must not end the string early.
TEST(TolerantParser, LeavesStringContentsUntouched) {
  const Json json = ParseTolerant(
      R"({ a: "a:b", b: "{x:1}", c: "say \"hi\", k: v", d: "[y: 2, {z:3}]", "e:f": "\\" })",
      "strings.json");

  EXPECT_EQ(json["a"], "a:b");
  EXPECT_EQ(json["b"], "{x:1}");
  EXPECT_EQ(json["c"], "say \"hi\", k: v");
  EXPECT_EQ(json["d"], "[y: 2, {z:3}]");
  EXPECT_EQ(json["e:f"], "\\");
}

struct MalformedCase {
  const char* text;
  std::size_t line;
  std::size_t column;
  const char* problem;
};

TEST(TolerantParser, MalformedTextNamesSourceLineAndColumnAsWritten) {
  // Lines and columns count from 1. "{ a: 1" has six characters, so its end is reported at column
  // 7; 1e999 is reported where the number starts, at column 6.
  const MalformedCase cases[] = {
      {"{\n  \"a\": 1,\n  \"b\" 2\n}", 3, 7, "expected ':'"},
      {"{\n  maxLevel 100\n}", 2, 12, "expected ':' after member name \"maxLevel\""},
      // Quotes added to the bare names before the fault must not shift its column.
      {"{ alpha: 1, beta: 2 ]", 1, 21, "expected '}'"},
      {"{ a: 1, }", 1, 9, "expected a member name"},
      {"{ a: 1,, b: 2 }", 1, 8, "expected a member name"},
      {"{ a: b }", 1, 6, "invalid literal"},
      {"[ a: 1 ]", 1, 3, "invalid literal"},
      {"{ a: 1", 1, 7, "unexpected end of input"},
      {"{ a: 1 } x", 1, 10, "expected end of input"},
      {"{\n  a: 1e999 }", 2, 6, "number out of range"},
      {"", 1, 1, "unexpected end of input"},
  };
  for (const MalformedCase& malformed : cases) {
    SCOPED_TRACE(malformed.text);
    try {
      ParseTolerant(malformed.text, "enemyGroups.json");
      ADD_FAILURE() << "parsed without error";
    } catch (const ParseError& error) {
      EXPECT_EQ(error.line(), malformed.line);
      EXPECT_EQ(error.column(), malformed.column);
      EXPECT_NE(error.problem().find(malformed.problem), std::string::npos) << error.problem();
      const std::string prefix = "enemyGroups.json:" + std::to_string(malformed.line) + ":" +
                                 std::to_string(malformed.column) + ": ";
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(std::string(error.what()).rfind(prefix, 0), 0u) << error.what();
    }
  }
}

// The fault lies in the value, so a quoted "name" in the message could only come from the
// rewritten text.
TEST(TolerantParser, ProblemTextDoesNotEchoTheAddedQuotes) {
  try {
    ParseTolerant("{ name: tru }", "doc.json");
    FAIL() << "parsed without error";
  } catch (const ParseError& error) {
    EXPECT_EQ(std::string(error.what()).find("\"name\""), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace engine::json
