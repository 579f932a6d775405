/*
 * Feeds the loader sets of data files held in memory and checks the skills it builds, or the error
 * it throws when one of those files is bad. The in-memory cases go through a reader function that
 * maps a path to its text, so each case controls the index and the tables without touching disk.
 * The last test calls the loader with no reader and checks the built-in tables instead. The
 * failure cases all start from the same good set, which is why that set has to keep loading
 * without error.
 */
#include "progression/SkillsDBLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "progression/Stats/StatSkills.h"

namespace {

using Skills::LoadSkillsDB;
using Skills::SkillDataError;

using Files = std::map<std::string, std::string, std::less<>>;

// The map is captured by copy, so the reader stays usable after a temporary such as the result of
// GoodFiles() is gone. An empty optional stands for a file that does not exist, which is different
// from a file with empty text. The transparent std::less<> of Files lets find take the string_view
// directly.
Skills::DataFileReader ReaderOf(const Files& files) {
  return [files](std::string_view path) -> std::optional<std::string> {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
}

// The keys are unquoted here and quoted in the other tables, so a good load covers both spellings.
const char* kGoodDamage = R"({ uiName: "Heavy Fists", icon: "fist", isActiveSkill: false,
  levels: [ { description: "Hit harder.", damage: 1.2 }, { description: "Even harder.", damage: 1.5 } ] })";

Files GoodFiles() {
  return {
      {"skills/skills.json", R"({ "dbName": "test", "skills": ["Damage", "HPRegen"] })"},
      {"skills/Damage.json", kGoodDamage},
      {"skills/HPRegen.json",
       R"({ "uiName": "Second Wind", "levels": [ { "description": "Heal.", "hpRegen": 2 } ] })"},
      // Only read when a case lists it.
      {"skills/StraightProjectilePunches.json",
       R"({ "isActiveSkill": true, "levels": [ { "count": 1 }, { "count": 3 }, { "count": 2 } ] })"}};
}

// The order of the names in the index decides the positions: Damage is listed first and must be
// skill 0, HPRegen second and must be skill 1. The dynamic casts also prove that each name
// produced its own class.
TEST(SkillsDBLoader, ReadsTheTablesInIndexOrder) {
  const auto db = LoadSkillsDB(ReaderOf(GoodFiles()));
  ASSERT_EQ(db->skills.size(), 2u);
  EXPECT_EQ(db->dbName, "test");
  auto* damage = dynamic_cast<Skills::Stats::Damage*>(db->GetSkill(0));
  ASSERT_NE(damage, nullptr);
  EXPECT_EQ(damage->uiName, "Heavy Fists");
  EXPECT_EQ(damage->iconName, "fist");
  EXPECT_EQ(damage->maxLevel(), 2);
  EXPECT_FLOAT_EQ(damage->levels[1].damage, 1.5f);
  EXPECT_EQ(damage->Description(), "Hit harder.");
  auto* regen = dynamic_cast<Skills::Stats::HPRegen*>(db->GetSkill(1));
  ASSERT_NE(regen, nullptr);
  EXPECT_FLOAT_EQ(regen->levels[0].hpRegen, 2);
}

// Each case changes exactly one file of the good set, so the error can only come from that change.
// In the volley case the counts are 1, 3, 2: the last row is smaller than the one before it, and
// the message must point at that row, levels[2].count.
TEST(SkillsDBLoader, BadDataFailsWithOneMessageNamingFileAndEntry) {
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    const char* fileInMessage;
    const char* entryInMessage;
  } cases[] = {
      {"a table with no rows", "skills/HPRegen.json", R"({ "uiName": "x", "levels": [] })",
       "skills/HPRegen.json", "levels"},
      {"a table without levels", "skills/HPRegen.json", R"({ "uiName": "x" })",
       "skills/HPRegen.json", "levels"},
      {"a level field that is not a number", "skills/Damage.json",
       R"({ "levels": [ { "description": "a", "damage": 1 }, { "description": "b", "damage": "lots" } ] })",
       "skills/Damage.json", "levels[1].damage"},
      {"a name that is no skill", "skills/skills.json", R"({ "skills": ["Damage", "Punchy"] })",
       "skills/skills.json", "skills[1]: there is no skill named \"Punchy\""},
      {"a volley table whose last row is not the largest", "skills/skills.json",
       R"({ "skills": ["Damage", "StraightProjectilePunches"] })",
       "skills/StraightProjectilePunches.json", "levels[2].count"},
      {"a name listed twice", "skills/skills.json", R"({ "skills": ["Damage", "Damage"] })",
       "skills/skills.json", "skills[1]"},
      {"an index without skills", "skills/skills.json", R"({ "skills": [] })", "skills/skills.json",
       "skills"},
      {"a file that does not parse", "skills/Damage.json", "{ levels: [ { damage: 1.2 ",
       "skills/Damage.json", "line"},
      {"a missing table", "skills/HPRegen.json", nullptr, "skills/HPRegen.json", "missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files files = GoodFiles();
    // A null text means the file is removed, so the reader reports it as missing.
    if (c.text) {
      files[c.file] = c.text;
    } else {
      files.erase(c.file);
    }
    try {
      LoadSkillsDB(ReaderOf(files));
      // ADD_FAILURE does not end the test, so the remaining cases still run after one that loads.
      ADD_FAILURE() << "loaded anyway";
    } catch (const SkillDataError& error) {
      const std::string message = error.what();
      // Searching backwards from position 0 can only match at the very start, so this demands that
      // the message begins with the file name.
      EXPECT_EQ(message.rfind(c.fileInMessage, 0), 0u) << message;
      EXPECT_NE(message.find(c.entryInMessage), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

TEST(SkillsDBLoader, BuiltInTablesHoldEverySkillWithFiveLevelsOrMore) {
  const auto db = LoadSkillsDB();
  ASSERT_EQ(db->skills.size(), 20u);
  for (const auto& unit : db->skills) {
    SCOPED_TRACE(unit.name);
    const Skills::Skill& skill = *unit.skill;
    // The kind in data matches the class: the active skills are the ones with a volley.
    EXPECT_EQ(skill.isActiveSkill,
              dynamic_cast<const Skills::Stats::IStatSkill*>(&skill) == nullptr);
    EXPECT_GE(skill.maxLevel(), 5);
    EXPECT_FALSE(skill.uiName.empty());
    EXPECT_FALSE(skill.iconName.empty());
  }
}

}  // namespace
