/*
 * Checks that game data documents are read strictly and that a refusal names the file and the
 * member at fault. A small record type tries out the generic reader first. The real documents then
 * go through two parallel tables, one of readers and one of paths, matched by index: first
 * unchanged, when nothing may be thrown, then with a single value replaced, when a DataError must
 * name exactly that member.
 */
#include "content/DataDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "content/DataChecks.h"
#include "content/arena/ArenaData.h"
#include "content/boss/BossData.h"
#include "content/enemies/EnemyData.h"
#include "content/player/PlayerData.h"
#include "content/progression/ProgressionData.h"
#include "content/stage/StageData.h"

namespace {

using content::DataError;
using Reader = std::function<void(std::string_view text, std::string_view file)>;

// Smallest record that shows the reader at work: an integer, which must refuse text and fractions,
// and a float that the tests leave out of their input.
struct Counted {
  int count = 0;
  float seconds = 0;
  RECORD_FIELDS(count, seconds)
};

// The callback runs on the filled record, checks the range and supplies the return value. So
// {count: 4} gives 4, while 11 is read as a number but then refused as outside 1..10.
int ReadCounted(std::string_view text) {
  return content::ReadDocument<Counted>(text, "data/test.json", [](const Counted& record) {
    content::CheckRange(record.count, 1, 10, "count");
    return record.count;
  });
}

TEST(DataDocumentTest, EveryProblemIsOneMessageNamingFileAndMember) {
  EXPECT_EQ(ReadCounted(R"({count: 4})"), 4);
  const struct {
    const char* text;
    // Start of the expected message. Rows ending in a colon or in "column " leave the rest open.
    const char* message;
  } cases[] = {
      {R"({"count": 11})", "data/test.json: count: 11 is outside 1..10"},
      {R"({"count": "many"})", "data/test.json: count: "},
      {R"({"count": 2.5})", "data/test.json: count: "},
      {R"({"count": 1,,})", "data/test.json: line 1, column "},
      {R"([1])", "data/test.json: "},
      {R"("x")", "data/test.json: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ReadCounted(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const DataError& error) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
      EXPECT_EQ(error.file(), "data/test.json");
    }
  }
}

// The path is asked for without "data/", but the message carries the full name.
TEST(DataDocumentTest, ADocumentNotBuiltInIsRefusedByName) {
  try {
    content::BuiltInDocumentText("nowhere/none.json");
    ADD_FAILURE() << "found";
  } catch (const DataError& error) {
    EXPECT_EQ(std::string(error.what()), "data/nowhere/none.json: not built into the game");
  }
}

// Wraps functions with different return types in one signature by dropping their results; only
// whether they throw matters here. The order must follow kBuiltIn, because both tables are read
// with the same index.
const Reader kReaders[] = {
    [](auto text, auto file) { content::ReadStages(text, file); },
    [](auto text, auto file) { content::ReadStageTuning(text, file); },
    [](auto text, auto file) { content::ReadMessageStyles(text, file); },
    [](auto text, auto file) { content::ReadWallet(text, file); },
    [](auto text, auto file) { content::ReadInfos(text, file); },
    [](auto text, auto file) { content::ReadSounds(text, file); },
    [](auto text, auto file) { content::ReadPlayerDesign(text, file); },
    [](auto text, auto file) { content::ParseEnemyDocument(text, file); },
    [](auto text, auto file) { content::ParseBossDocument(text, file); },
    [](auto text, auto file) { content::ParseProgressionData(text, file); },
    [](auto text, auto file) { content::ReadArenaTuning(text, file); },
    [](auto text, auto file) { content::ReadPropSets(text, file); },
    [](auto text, auto file) { content::ReadLevels(text, file); },
};
// Add a document at the end, with its reader at the same place above: the range test refers to
// these entries by number, so inserting one in the middle would shift its rows.
const char* const kBuiltIn[] = {
    "stage/stages.json",    "stage/stage.json",
    "stage/messages.json",  "stage/wallet.json",
    "stage/infoPanel.json", "audio/sounds.json",
    "player/player.json",   "enemies/enemies.json",
    "boss/boss.json",       "progression/progression.json",
    "arena/arena.json",     "arena/props.json",
    "arena/levels.json",
};

TEST(DataDocumentTest, EveryBuiltInDocumentPassesItsChecks) {
  // Catches a missing entry at compile time, but not two entries in the wrong order.
  static_assert(std::size(kReaders) == std::size(kBuiltIn));
  for (size_t i = 0; i < std::size(kBuiltIn); ++i) {
    SCOPED_TRACE(kBuiltIn[i]);
    EXPECT_NO_THROW(kReaders[i](content::BuiltInDocumentText(kBuiltIn[i]),
                                content::BuiltInDocumentName(kBuiltIn[i])));
  }
}

// A built-in document with one value replaced by something the game cannot live with.
std::string Replaced(const char* path, const std::string& member, const std::string& value) {
  std::string text(content::BuiltInDocumentText(path));
  // Finds the first place where the quoted name occurs, which is why the expected paths below
  // point at first elements such as levels[0].groups[0].
  const size_t at = text.find("\"" + member + "\"");
  if (at == std::string::npos) return {};
  const size_t from = text.find(':', at) + 1;
  // The old value ends at the next comma or closing brace, so this suits plain numbers, not
  // arrays, objects or strings holding those characters. For example, "count": 4, with the value
  // 11 becomes "count": 11, and the rest of the text stays as it was.
  const size_t to = text.find_first_of(",}", from);
  return text.replace(from, to - from, " " + value);
}

TEST(DataDocumentTest, ValuesOutsideTheirRangeAreRefusedByFileAndMember) {
  const struct {
    size_t document;  // index into kBuiltIn
    const char* member;
    // Pasted in as raw JSON text, so forms such as 1e9 reach the parser as written.
    const char* value;
    // Full path of the member, compared for equality and not just as a prefix.
    const char* named;
  } cases[] = {
      {12, "enemyCount", "1e9", "levels[0].groups[0].enemyCount"},
      {12, "enemyIndex", "-1", "levels[0].groups[0].enemyIndex"},
      {12, "spawnDuration", "1e30", "levels[0].groups[0].spawnDuration"},
      {12, "duration", "-5", "levels[0].duration"},
      {8, "horns", "2000000000", "bosses[0].horns"},
      {8, "postEvery", "0.000001", "walls.postEvery"},
      {8, "width", "0", "bosses[0].arena.width"},
      {7, "deathParticles", "1000000", "unit.deathParticles"},
      {7, "posCount", "2000000000", "group.shape.posCount"},
      {9, "spawnCount", "100000", "experience.spawnCount"},
      {9, "facets", "1000000", "experience.gems[0].facets"},
      {10, "navCellSize", "0.001", "navCellSize"},
      {10, "propCount", "1e7", "propCount"},
      {6, "speed", "1e9", "movement.speed"},
      {0, "propSet", "100000", "stages[0].propSet"},
      {1, "deadZone", "3", "joystick.deadZone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const std::string text = Replaced(kBuiltIn[c.document], c.member, c.value);
    // An empty text means the member's name was not found, for instance after a rename; the row
    // then fails here and not with a misleading parse error.
    ASSERT_FALSE(text.empty()) << "no " << c.member;
    const std::string file = content::BuiltInDocumentName(kBuiltIn[c.document]);
    try {
      kReaders[c.document](text, file);
      // Reached only when the reader did not throw, meaning the bad value got through.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& error) {
      EXPECT_EQ(error.file(), file);
      EXPECT_EQ(error.member(), c.named) << error.what();
    }
  }
}

}  // namespace
