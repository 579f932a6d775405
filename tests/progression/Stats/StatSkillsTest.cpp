/*
 * Checks that each stat skill changes the one game value it stands for, and that the change
 * follows its level and goes away again. The values are adaptive floats: a base number passed
 * through registered adapters in the order they were added. A table lists each skill with a way to
 * build it, a way to find its value in the scene and the results expected from a base of 5.
 * Further tests cover how skills combine with other adapters, how their effect reaches gameplay,
 * and what happens when the value's owner does not exist.
 */
#include "progression/Stats/StatSkills.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "economy/CurrenciesHandler.h"
#include "engine/core/Log.h"
#include "tests/progression/ProgressionTestScene.h"

namespace {

using AdaptiveVariables::AdaptiveFloat;
using ProgressionTest::SkillWithRows;
using Skills::Skill;
namespace Stats = Skills::Stats;

// A two-row stat skill whose level field reads `first` and then `second`.
template <class T, class Field>
std::shared_ptr<Skill> TwoRows(Field field, float first, float second) {
  // The field is a pointer to member, so one helper serves every level type. It also accepts a
  // field of the base SkillLevel, such as damage, which the derived levels inherit.
  auto skill = SkillWithRows<T>(2);
  skill->levels[0].*field = first;
  skill->levels[1].*field = second;
  return skill;
}

// Another change on the same value, like a permanent upgrade's.
struct Factor {
  float factor = 1;
  void Apply(float& value) { value *= factor; }
  // The adapter is bound to this object's address, so a Factor must stay in place and alive for as
  // long as the value it changes may be read.
  AdaptiveFloat::Adapter adapter() { return {this, &Factor::Apply}; }
};

// The skill and the value are given as functions because the table is built before any scene
// exists. Calling them inside the test finds the handlers of the scene that is open then.
struct StatCase {
  const char* name;
  std::function<std::shared_ptr<Skill>()> make;
  std::function<AdaptiveFloat&()> value;
  // The value read at level 0 and level 1 of a base of 5.
  float atFirst;
  float atSecond;
};

// The instance is looked up on each call, so the reference belongs to the current scene and must
// not be kept beyond it.
AdaptiveFloat& Punch(AdaptiveFloat PlayerAttackHandler::*value) {
  return PlayerAttackHandler::instance->*value;
}
AdaptiveFloat& Body(AdaptiveFloat PlayerBehaviour::*value) {
  return PlayerBehaviour::instance->*value;
}

// Most rows are factors: 5 * 1.2 = 6 and 5 * 1.4 = 7. Cooldown uses factors below one, 5 * 0.8 = 4
// and 5 * 0.6 = 3. TotalHP and HPRegen replace the base instead, so their results are the row
// values themselves: a regeneration of 2 gives 2, not 7.
const StatCase kCases[] = {
    {"AttackRange",
     [] {
       return TwoRows<Stats::AttackRange>(&Stats::AttackRange::AttackRangeSkillLevel::attackRange,
                                          1.2f, 1.4f);
     },
     []() -> AdaptiveFloat& { return Punch(&PlayerAttackHandler::attackRange); }, 6, 7},
    {"AttackSpeed",
     [] {
       return TwoRows<Stats::AttackSpeed>(&Stats::AttackSpeed::AttackSpeedSkillLevel::attackSpeed,
                                          1.2f, 1.4f);
     },
     []() -> AdaptiveFloat& { return Punch(&PlayerAttackHandler::attackSpeed); }, 6, 7},
    {"Damage", [] { return TwoRows<Stats::Damage>(&Skill::SkillLevel::damage, 1.2f, 1.4f); },
     []() -> AdaptiveFloat& { return Punch(&PlayerAttackHandler::attackDamage); }, 6, 7},
    {"CollectRange",
     [] {
       return TwoRows<Stats::CollectRange>(&Stats::CollectRange::CollectRangeSkillLevel::range,
                                           1.2f, 1.4f);
     },
     []() -> AdaptiveFloat& { return Body(&PlayerBehaviour::collectableSense); }, 6, 7},
    {"TotalHP",
     [] { return TwoRows<Stats::TotalHP>(&Stats::TotalHP::TotalHpSkillLevel::hp, 150, 180); },
     []() -> AdaptiveFloat& { return Body(&PlayerBehaviour::maxHP); }, 150, 180},
    {"HPRegen",
     [] { return TwoRows<Stats::HPRegen>(&Stats::HPRegen::HpRegenSkillLevel::hpRegen, 2, 3); },
     []() -> AdaptiveFloat& { return Body(&PlayerBehaviour::hpRegen); }, 2, 3},
    {"SpeedBoost",
     [] {
       return TwoRows<Stats::SpeedBoost>(&Stats::SpeedBoost::SpeedBoostSkillLevel::speedBoost, 1.2f,
                                         1.4f);
     },
     []() -> AdaptiveFloat& { return MovementHandler::instance->speed; }, 6, 7},
    {"XPBoost",
     [] {
       return TwoRows<Stats::XPBoost>(&Stats::XPBoost::XpBoostSkillLevel::xpBoost, 1.2f, 1.4f);
     },
     []() -> AdaptiveFloat& { return XPHandler::instance->xpMultiplier; }, 6, 7},
    {"SkillDamage",
     [] { return TwoRows<Stats::SkillDamage>(&Skill::SkillLevel::damage, 1.2f, 1.4f); },
     []() -> AdaptiveFloat& { return Skills::SkillsHandler::instance->damageMultiplier; }, 6, 7},
    {"CoolDownReduction",
     [] {
       return TwoRows<Stats::CoolDownReduction>(
           &Stats::CoolDownReduction::CoolDownReductionSkillLevel::coolDownReduction, 0.8f, 0.6f);
     },
     []() -> AdaptiveFloat& { return Skills::SkillsHandler::instance->coolDownMultiplier; }, 4, 3},
    {"MoneyBoost",
     [] {
       return TwoRows<Stats::MoneyBoost>(&Stats::MoneyBoost::MoneyBoostSkillLevel::moneyBoost, 1.2f,
                                         1.4f);
     },
     []() -> AdaptiveFloat& {
       // This lookup needs a wallet that holds a Coins currency, so the test has to open its scene
       // with OpenWithWallet.
       return CurrenciesHandler::GetInstance()->GetAdaptiveMultiplier(CurrencyTypes::Coins);
     },
     6, 7},
};

class StatSkillsTest : public ProgressionTest::ProgressionSceneTest {
 protected:
  // Skills are plain objects: each takes its adapter back before it goes.
  ~StatSkillsTest() override {
    // A derived destructor runs before its members and its base are destroyed, so the skills in
    // the list still exist here.
    for (auto& skill : taken) skill->Deactivate();
  }
  // Keeping a reference in the list holds the skill alive until the fixture's destructor has
  // deactivated it, even if the test drops the returned pointer.
  std::shared_ptr<Skill> Take(std::shared_ptr<Skill> skill) {
    skill->Activate();
    taken.push_back(skill);
    return skill;
  }

  void OpenWithWallet() {
    Open();
    engine::World::ConstructionScope scope(engine::CurrentWorld());
    auto& wallet = engine::CreateObject("wallet").AddComponent<CurrenciesHandler>();
    CurrenciesHandler::Currency coins;
    coins.name = "Coins";
    coins.type = CurrencyTypes::Coins;
    wallet.currencies.push_back(std::move(coins));
  }

  engine::ScopedLogCapture log;
  std::vector<std::shared_ptr<Skill>> taken;
};

TEST_F(StatSkillsTest, EachSkillChangesItsValueAndFollowsItsLevelWithoutRegisteringAgain) {
  OpenWithWallet();
  RunFrames(1);
  for (const StatCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<Skill> skill = c.make();
    EXPECT_EQ(Skills::ToString(skill->Name()), c.name);
    AdaptiveFloat& value = c.value();
    value.Value = 5;
    skill->Activate();
    EXPECT_FLOAT_EQ(value.Get(), c.atFirst);
    skill->LevelUp();
    EXPECT_FLOAT_EQ(value.Get(), c.atSecond);
    // A single adapter after LevelUp shows that the registered one reads the current row. A second
    // registration would apply a factor twice, giving 5 * 1.4 * 1.4 = 9.8 instead of 7.
    EXPECT_EQ(value.adapters().size(), 1u);
    skill->Deactivate();
    // With the adapter gone the untouched base shows through again, which proves the skill never
    // wrote to Value itself.
    EXPECT_FLOAT_EQ(value.Get(), 5);
  }
}

TEST_F(StatSkillsTest, TotalHPOverwritesEarlierChangesAndLaterFactorsScaleItsValue) {
  Open();
  AdaptiveFloat& maxHP = PlayerBehaviour::instance->maxHP;
  maxHP.Value = 100;
  Factor upgrade{1.5f};
  maxHP.AddAdapter(upgrade.adapter());
  Take(TwoRows<Stats::TotalHP>(&Stats::TotalHP::TotalHpSkillLevel::hp, 150, 180));
  // Adapters run in the order they were added: the upgrade makes 100 * 1.5 = 150, then the skill
  // sets its own 150 whatever came in. In the reverse order the result would be 150 * 1.5 = 225.
  EXPECT_FLOAT_EQ(maxHP.Get(), 150) << "the upgrade registered first is overwritten";
  Factor later{2.0f};
  maxHP.AddAdapter(later.adapter());
  // The later factor runs after the skill and scales what it set: 150 * 2 = 300.
  EXPECT_FLOAT_EQ(maxHP.Get(), 300);
}

TEST_F(StatSkillsTest, SkillDamageMultipliesWithThePermanentUpgradeIntoEverySkillLevel) {
  Open();
  AdaptiveFloat& multiplier = Skills::SkillsHandler::instance->damageMultiplier;
  multiplier.Value = 1;
  Factor upgrade{1.2f};
  multiplier.AddAdapter(upgrade.adapter());
  auto skillDamage = Take(TwoRows<Stats::SkillDamage>(&Skill::SkillLevel::damage, 1.5f, 2.0f));
  // This level belongs to no skill; the multipliers reach it only through the handler when
  // Damage() and CoolDown() are called. That is why the same object gives 10 * 1.2 * 1.5 = 18 now
  // and 10 * 1.2 * 2 = 24 after the LevelUp. The cooldown stays at 4 because damage multipliers do
  // not touch it.
  Skill::SkillLevel punchLevel;
  punchLevel.damage = 10;
  punchLevel.coolDown = 4;
  EXPECT_FLOAT_EQ(punchLevel.Damage(), 10 * 1.2f * 1.5f);
  skillDamage->LevelUp();
  EXPECT_FLOAT_EQ(punchLevel.Damage(), 10 * 1.2f * 2.0f);
  EXPECT_FLOAT_EQ(punchLevel.CoolDown(), 4);
}

TEST_F(StatSkillsTest, HPRegenHealsABodyThatHadNoRegeneration) {
  Open();
  RunFrames(2);  // the stage start fills the body's health
  PlayerBehaviour& body = *PlayerBehaviour::instance;
  body.hpRegen.Value = 0;
  // The loss makes room below full health, without which no healing could be seen.
  body.UpdateHP(-50, false);
  const float hurt = body.currentHP;
  Take(TwoRows<Stats::HPRegen>(&Stats::HPRegen::HpRegenSkillLevel::hpRegen, 4, 6));
  RunSeconds(1.0);
  // One second at a rate of 4 adds about 4. The tolerance absorbs the frame steps.
  EXPECT_NEAR(body.currentHP, hurt + 4, 0.2f);
}

// No scene is opened, so there is no attack handler whose range could change. The skill still
// counts as activated, and exactly one warning, which names the skill, tells of the missing value.
TEST_F(StatSkillsTest, ASkillWithoutItsValueInTheSceneWarnsAndChangesNothing) {
  std::shared_ptr<Skill> skill =
      TwoRows<Stats::AttackRange>(&Stats::AttackRange::AttackRangeSkillLevel::attackRange, 2, 3);
  skill->Activate();
  EXPECT_TRUE(skill->IsActivated);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_NE(log.Text().find("AttackRange"), std::string::npos);
}

}  // namespace
