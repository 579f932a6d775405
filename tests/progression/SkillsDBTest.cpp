/*
 * Checks how the skill database draws random offers, looks skills up and resets them, using a
 * small mixed database and no player or scene. The database is not told which skills are taken: a
 * test activates a skill and also enters it in the active or passive list, and both lists go into
 * every draw together with the caps. Because draws are random, the tests about who can be offered
 * collect the names over many draws and compare the whole set. The random generator starts from a
 * fixed seed, so a run can be repeated.
 */
#include "progression/SkillsDB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/progression/ProgressionTestScene.h"

namespace {

using ProgressionTest::MakeDB;
using ProgressionTest::MixedDB;
using ProgressionTest::SkillWithRows;
using Skills::Skill;
using Skills::SkillNames;
using Skills::SkillsDB;

// The set drops duplicates, so a result smaller than the drawn list means a skill was offered
// twice.
std::set<SkillNames> NamesOf(const std::vector<Skill*>& skills) {
  std::set<SkillNames> names;
  for (const Skill* skill : skills) names.insert(skill->Name());
  return names;
}

class SkillsDBTest : public ::testing::Test {
 protected:
  SkillsDBTest() { engine::Random::InitState(11); }

  // Both steps belong together: activation changes what the skill itself reports, while the list
  // is what GetRandomSkills counts against the cap. The caller must pass the list that fits the
  // skill's kind.
  Skill& Take(SkillNames name, std::vector<Skill*>& taken) {
    Skill& skill = *db->GetSkill(name);
    skill.Activate();
    taken.push_back(&skill);
    return skill;
  }
  // Every skill that turns up in many draws of `count`.
  std::set<SkillNames> SeenInDraws(int count, SkillsDB::Caps caps) {
    std::set<SkillNames> seen;
    for (int i = 0; i < 200; ++i) {
      const std::vector<Skill*> drawn = db->GetRandomSkills(count, active, passive, caps);
      for (const Skill* skill : drawn) seen.insert(skill->Name());
    }
    return seen;
  }

  engine::Engine engine;
  engine::ScopedLogCapture log;  // activating without a player only warns
  std::shared_ptr<SkillsDB> db = MixedDB();
  std::vector<Skill*> active;
  std::vector<Skill*> passive;
};

TEST_F(SkillsDBTest, DrawHoldsDistinctSkillsAndReachesEveryAvailableOne) {
  const SkillsDB::Caps noCaps{10, 10};
  for (int i = 0; i < 100; ++i) {
    const std::vector<Skill*> drawn = db->GetRandomSkills(3, active, passive, noCaps);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(NamesOf(drawn).size(), 3u) << "an offer shows a skill twice";
  }
  EXPECT_EQ(SeenInDraws(1, noCaps).size(), db->skills.size());
}

// Caps are given as active, then passive. One taken active skill fills the active cap of 1, so
// AttackSpeed drops out, while AttackRange may still come up for its next level. The passive cap
// of 10 is far from full, so untaken passive skills stay in the draw.
TEST_F(SkillsDBTest, ActiveCapLeavesOnlyTakenActiveSkillsBesideThePassiveOnes) {
  Take(SkillNames::AttackRange, active);
  Take(SkillNames::TotalHP, passive);
  const std::set<SkillNames> seen = SeenInDraws(3, {1, 10});
  EXPECT_EQ(seen, (std::set<SkillNames>{SkillNames::AttackRange, SkillNames::TotalHP,
                                        SkillNames::HPRegen, SkillNames::SpeedBoost}));
}

TEST_F(SkillsDBTest, BothCapsLeaveOnlyTakenSkills) {
  Take(SkillNames::AttackSpeed, active);
  Take(SkillNames::HPRegen, passive);
  const std::set<SkillNames> seen = SeenInDraws(3, {1, 1});
  EXPECT_EQ(seen, (std::set<SkillNames>{SkillNames::AttackSpeed, SkillNames::HPRegen}));
}

// Activation puts a skill on row 0 and each LevelUp moves it one row on, so a skill with two rows
// has nothing left after one LevelUp.
TEST_F(SkillsDBTest, SkillOnItsLastRowIsNeverOffered) {
  Skill& range = Take(SkillNames::AttackRange, active);
  range.LevelUp();  // two rows: level 1 is the last
  EXPECT_FALSE(range.IsAvailable());
  EXPECT_EQ(SeenInDraws(3, {10, 10}).count(SkillNames::AttackRange), 0u);
  // A skill with one row can be taken once and is then spent.
  auto single = MakeDB({SkillWithRows<Skills::Stats::Damage>(1)});
  Skill& damage = *single->GetSkill(0);
  EXPECT_TRUE(damage.IsAvailable());
  damage.Activate();
  EXPECT_FALSE(damage.IsAvailable());
  // With its only skill spent, the database answers null instead of offering that skill again.
  EXPECT_EQ(single->GetRandomAvailableSkill(), nullptr);
}

// Five cards are asked for, but both caps are full and only the two taken skills qualify. The name
// set ignores repeats, so the size check is needed as well to show that the list was not padded.
TEST_F(SkillsDBTest, FewerAvailableSkillsThanCardsGiveAShorterOfferWithoutRepeats) {
  Take(SkillNames::AttackRange, active);
  Take(SkillNames::TotalHP, passive);
  const std::vector<Skill*> drawn = db->GetRandomSkills(5, active, passive, {1, 1});
  EXPECT_EQ(NamesOf(drawn), (std::set<SkillNames>{SkillNames::AttackRange, SkillNames::TotalHP}));
  EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(SkillsDBTest, InitResetsEverySkillAndDescriptionsFollowTheNextRow) {
  Skill& hp = Take(SkillNames::TotalHP, passive);
  EXPECT_EQ(hp.Description(), "row 1");  // the row a second pick would give
  hp.LevelUp();
  EXPECT_EQ(hp.Level(), 1);
  db->Init();
  EXPECT_FALSE(hp.IsActivated);
  EXPECT_EQ(hp.Level(), 0);
  EXPECT_EQ(hp.Description(), "row 0");
}

// A name the database does not hold and an index past its end both give null, so callers have to
// check the result.
TEST_F(SkillsDBTest, LookupsByNameAndIndex) {
  EXPECT_EQ(db->GetSkill(SkillNames::HPRegen)->Name(), SkillNames::HPRegen);
  EXPECT_EQ(db->GetSkill(SkillNames::XPBoost), nullptr);
  EXPECT_EQ(db->GetSkill(99), nullptr);
  EXPECT_EQ(db->skills[3].name, "TotalHP");
  EXPECT_NE(db->GetRandomSkill(), nullptr);
}

}  // namespace
