// The built-in stat skill tables, read through the skills themselves in a stage scene: every
// pick must be worth it and every card must say something of its own.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "economy/CurrenciesHandler.h"
#include "engine/core/Log.h"
#include "progression/SkillsDBLoader.h"
#include "progression/Stats/StatSkills.h"
#include "tests/progression/ProgressionTestScene.h"

namespace {

using Skills::SkillNames;

class SkillTablesTest : public ProgressionTest::ProgressionSceneTest {
 protected:
  void AddWallet() {
    engine::World::ConstructionScope scope(engine::CurrentWorld());
    auto& wallet = engine::CreateObject("wallet").AddComponent<CurrenciesHandler>();
    CurrenciesHandler::Currency coins;
    coins.name = "Coins";
    coins.type = CurrencyTypes::Coins;
    wallet.currencies.push_back(std::move(coins));
  }

  engine::ScopedLogCapture log;
};

TEST_F(SkillTablesTest, EveryLevelIsBetterThanTheOneBeforeAndSaysSoInItsOwnWords) {
  Open();
  AddWallet();
  RunFrames(1);
  const auto db = Skills::LoadSkillsDB();
  for (const auto& unit : db->skills) {
    SCOPED_TRACE(unit.name);
    Skills::Skill& skill = *unit.skill;
    if (skill.isActiveSkill) continue;
    auto* stat = dynamic_cast<Skills::Stats::IStatSkill*>(&skill);
    ASSERT_NE(stat, nullptr);
    AdaptiveVariables::AdaptiveFloat* value = stat->AdaptedValue();
    ASSERT_NE(value, nullptr);
    // Cooldowns get better as they shrink.
    const bool lowerIsBetter = skill.Name() == SkillNames::CoolDownReduction;
    // The body's own values: full health 100, no regeneration; factors apply to 1.
    value->Value = skill.Name() == SkillNames::TotalHP   ? 100.0f
                   : skill.Name() == SkillNames::HPRegen ? 0.0f
                                                         : 1.0f;
    std::set<std::string> cards{skill.Description()};
    float before = value->Get();
    skill.Activate();
    for (int level = 0; level < skill.maxLevel(); ++level) {
      if (level > 0) skill.LevelUp();
      const float now = value->Get();
      EXPECT_TRUE(lowerIsBetter ? now < before : now > before)
          << "level " << level << ": " << before << " -> " << now;
      before = now;
      if (skill.IsAvailable()) cards.insert(skill.Description());
    }
    EXPECT_EQ(static_cast<int>(cards.size()), skill.maxLevel()) << "cards repeat or are empty";
    EXPECT_EQ(cards.count(""), 0u);
    skill.Deactivate();
  }
}

TEST_F(SkillTablesTest, EveryActiveSkillCardSaysWhatItsNextLevelDoesInItsOwnWords) {
  const auto db = Skills::LoadSkillsDB();
  int active = 0;
  for (const auto& unit : db->skills) {
    const Skills::Skill& skill = *unit.skill;
    if (!skill.isActiveSkill) continue;
    SCOPED_TRACE(unit.name);
    ++active;
    // Untaken the card shows the first row; taken at level L, row L + 1.
    Skills::Skill& taken = *unit.skill;
    std::set<std::string> cards{taken.Description()};
    taken.IsActivated = true;
    for (int i = 0; i + 1 < taken.maxLevel(); ++i) {
      cards.insert(taken.Description());
      taken.LevelUp();
    }
    EXPECT_EQ(static_cast<int>(cards.size()), skill.maxLevel()) << "cards repeat";
    EXPECT_EQ(cards.count(""), 0u);
    EXPECT_GE(skill.maxLevel(), 5);
  }
  EXPECT_EQ(active, 9);
}

}  // namespace
