// The tuning documents are read whole and checked before the game plays with them: the built-in
// ones pass, and each kind of bad document is refused with its file and member named.
#include "persistence/TuningChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/EmbeddedFiles.h"
#include "engine/json/TolerantParser.h"
#include "persistence/RemoteHelper.h"

namespace {

using engine::json::Json;
using Document = RemoteHelper::Document;

// Parses the embedded text anew on each call, so an edit made for one case cannot leak into
// another. The built-in path of the document must name an embedded file, because the lookup result
// is dereferenced straight away.
Json BuiltIn(Document document) {
  const std::string path(RemoteHelper::BuiltInPath(document));
  return engine::json::ParseTolerant(*engine::FindEmbeddedFile(path), path);
}

TEST(TuningChecks, EveryBuiltInDocumentPassesTheChecksTheGameMakes) {
  // The list is written by hand: a Document value added later is covered here only once it is
  // added to the list.
  for (const Document document :
       {Document::EnemyGroups, Document::Bosses, Document::IncrementalUnits}) {
    const std::string path(RemoteHelper::BuiltInPath(document));
    EXPECT_NO_THROW(
        RemoteHelper::CheckDocumentText(document, *engine::FindEmbeddedFile(path), path))
        << path;
  }
}

// One refused document and the message it must produce. The text is a function, so built-in files
// are read and edited while the test runs and not while the parameter list is being built. The
// name becomes part of the test name, so it must be unique and use only letters, digits and
// underscores.
struct BadDocument {
  const char* name;
  Document document;
  std::function<std::string()> text;
  std::string expected;  // the whole message: "file: member: what is wrong"
};

// The built-in document with one change.
std::function<std::string()> Changed(Document document, std::function<void(Json&)> change) {
  // Both arguments are captured by copy because the returned function runs long after this call
  // has ended.
  return [document, change] {
    Json json = BuiltIn(document);
    change(json);
    // Writes the edited tree back to text, so these cases enter the check the same way as the
    // hand-written ones, parsing included.
    return json.dump();
  };
}

// Wraps fixed text in the same kind of function that Changed returns, for cases that need no
// built-in document.
std::function<std::string()> Text(std::string text) {
  return [text] { return text; };
}

class ABadTuningDocument : public ::testing::TestWithParam<BadDocument> {};

TEST_P(ABadTuningDocument, IsRefusedWithItsFileAndMemberNamed) {
  const BadDocument& bad = GetParam();
  try {
    // The path is passed beside the text and serves here as the file name expected at the front of
    // each message. It need not match the built-in path the text came from.
    RemoteHelper::CheckDocumentText(bad.document, bad.text(), "mods/doc.json");
    // Reached only when nothing was thrown. FAIL records the failure and returns from the test, so
    // the handler below is not entered.
    FAIL() << "accepted";
  } catch (const std::exception& error) {
    // The whole message is compared, so a change of wording in the checks, or in how they print
    // numbers (1000000000 appears as 1e+09), has to be repeated in the cases below.
    EXPECT_EQ(std::string(error.what()), bad.expected);
  }
}

// An edited case changes a single spot of a document that otherwise passes, so the error reported
// is the one under test. A message gives the path to that spot: setting enemyCount in j["2"][3] is
// reported as "2"[3].enemyCount, the stage key in quotes and the zero-based group index in
// brackets. Removing stage "18" is reported as a missing fallback stage, not as a bad member.
INSTANTIATE_TEST_SUITE_P(
    TuningChecks, ABadTuningDocument,
    ::testing::Values(
        BadDocument{"TopLevelArray", Document::Bosses, Text("[1]"),
                    "mods/doc.json: expected an object at the top, found array"},
        BadDocument{"TopLevelString", Document::EnemyGroups, Text("\"x\""),
                    "mods/doc.json: expected an object at the top, found string"},
        BadDocument{"TopLevelNumber", Document::IncrementalUnits, Text("3"),
                    "mods/doc.json: expected an object at the top, found number"},
        BadDocument{"NoStages", Document::EnemyGroups, Text("{}"), "mods/doc.json: has no stages"},
        BadDocument{"HugeAttackCount", Document::Bosses,
                    Changed(Document::Bosses, [](Json& j) { j["4"]["areaAttackCount"] = 2e9; }),
                    "mods/doc.json: \"4\".areaAttackCount: is 2e+09, must be from 0 to 100"},
        BadDocument{
            "HugeEnemyCount", Document::EnemyGroups,
            Changed(Document::EnemyGroups, [](Json& j) { j["2"][3]["enemyCount"] = 1000000000; }),
            "mods/doc.json: \"2\"[3].enemyCount: is 1e+09, must be from 0 to 5000"},
        BadDocument{"FractionalCount", Document::EnemyGroups,
                    Changed(Document::EnemyGroups, [](Json& j) { j["1"][0]["enemyCount"] = 2.5; }),
                    "mods/doc.json: \"1\"[0].enemyCount: expected an integer from -2147483648 to "
                    "2147483647, found number 2.5"},
        BadDocument{"WrongType", Document::Bosses,
                    Changed(Document::Bosses, [](Json& j) { j["0"]["bossHP"] = "lots"; }),
                    "mods/doc.json: \"0\".bossHP: expected a number, found string"},
        BadDocument{"UnknownSide", Document::EnemyGroups,
                    Changed(Document::EnemyGroups,
                            [](Json& j) {
                              // The first name is accepted and the second is not, which is why the
                              // expected path ends in spawnSides[1].
                              j["5"][1]["spawnSides"] = {"left", "up"};
                            }),
                    "mods/doc.json: \"5\"[1].spawnSides[1]: unknown SpawnSides name \"up\""},
        BadDocument{"NoSides", Document::EnemyGroups,
                    Changed(Document::EnemyGroups,
                            [](Json& j) { j["1"][0]["spawnSides"] = Json::array(); }),
                    "mods/doc.json: \"1\"[0].spawnSides: names no side to spawn on"},
        BadDocument{"MissingBossMember", Document::Bosses,
                    Changed(Document::Bosses, [](Json& j) { j["7"].erase("chargeSpeed"); }),
                    "mods/doc.json: \"7\".chargeSpeed: is missing"},
        BadDocument{"EmptyBoss", Document::Bosses, Text(R"({"0": {}})"),
                    "mods/doc.json: \"0\".bossIndex: is missing"},
        BadDocument{"StandingBoss", Document::Bosses,
                    Changed(Document::Bosses, [](Json& j) { j["3"]["mevementSpeed"] = 0; }),
                    "mods/doc.json: \"3\".mevementSpeed: is 0, must be above 0 and at most 100"},
        BadDocument{"StandingEnemies", Document::EnemyGroups,
                    Changed(Document::EnemyGroups, [](Json& j) { j["1"][0]["enemySpeed"] = 0; }),
                    "mods/doc.json: \"1\"[0].enemySpeed: is 0, must be above 0 and at most 100"},
        BadDocument{"GapBeforeTheFallback", Document::Bosses,
                    Changed(Document::Bosses, [](Json& j) { j.erase("18"); }),
                    "mods/doc.json: no stage \"18\" to fall back on (the stages must be "
                    "numbered without gaps)"},
        BadDocument{
            "PriceBeyondAnyWallet", Document::IncrementalUnits,
            Changed(Document::IncrementalUnits, [](Json& j) { j["HP"]["priceMultiplier"] = 9; }),
            "mods/doc.json: \"HP\".priceMultiplier: makes the price of level 100 "
            "2.65614e+96, more coins than a wallet holds"},
        BadDocument{"UnitOfTheWrongType", Document::IncrementalUnits,
                    Text(R"({"HP": {maxLevel: "many"}})"),
                    "mods/doc.json: \"HP\".maxLevel: expected an integer, found string"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
