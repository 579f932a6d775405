// The boss's lobbed attack, run on its own in a headless stage before the boss has entered (its
// damage reaches the player all the same): damage per landing, the random-mode ripple, and the
// attack trigger of the aimed mode.
#include "enemies/Boss/AreaAttack.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/enemies/Boss/BossTestScene.h"

namespace BossTest {
namespace {

// Takes the shared test record and overrides only the area attack's mode, shot count and damage
// timing. Pass the result to Open before using the attack.
EnemyGroupers::BossData AreaRecord(bool aimed, int count, float damageDuration,
                                   float impulseDelay = 0.0f) {
  EnemyGroupers::BossData record = TestRecord();
  record.areaAttackAimToPlayer = aimed ? 1 : 0;
  // A count of 3 is stored as 3.9 and must still give 3 shots; rounding to nearest would give 4.
  record.areaAttackCount = static_cast<float>(count) + 0.9f;  // truncated toward zero
  record.areaAttackDamageDuration = damageDuration;
  record.areaAttackDamageImpulseDelay = impulseDelay;
  return record;
}

TEST_F(BossSceneTest, EachLandedShotDamagesOnceWithoutADamageDuration) {
  playerStart = glm::vec3(0.0f);  // under the boss, so the aimed shots land on the player
  Open(AreaRecord(true, 3, 0.0f));
  std::vector<float> hits;
  float hpBefore = player().currentHP;
  // The frame == 0 clause lets the loop start before the attack has set its flag. The 600-frame
  // cap turns an attack that never ends into a failure below instead of a hang.
  for (int frame = 0; frame < 600 && (frame == 0 || area().isAttacking); ++frame) {
    if (frame == 0) {
      area().PreAttack(boss(), *boss().shapeValues);
      area().OnAttack(boss(), *boss().shapeValues);
    }
    RunFrames(1);
    // Health is sampled once per frame, so two landings in one frame would merge into a single
    // larger hit. The three equal hits expected below therefore also need landings on separate
    // frames.
    if (player().currentHP != hpBefore) hits.push_back(hpBefore - player().currentHP);
    hpBefore = player().currentHP;
  }
  ASSERT_FALSE(area().isAttacking);
  EXPECT_EQ(area().attackCount, 0);
  EXPECT_EQ(hits, std::vector<float>(3, TestRecord().areaAttackDamage));
  for (const auto& projectile : area().projectileInstances) {
    EXPECT_TRUE(projectile->isExplosionEnded);
    EXPECT_LT(glm::length(projectile->transform().position() - PlayerPosition()), 1e-3f)
        << "landed on where the player stood";
  }
  for (const auto& marker : area().indicatorInstances) EXPECT_FALSE(marker->activeSelf());
}

TEST_F(BossSceneTest, ADamageDurationGivesImpulsesOnlyAfterTheImpulseDelay) {
  playerStart = glm::vec3(0.0f);
  // A single shot, so the whole loss of health comes from one landing and its repeated impulses.
  Open(AreaRecord(true, 1, 0.5f, 0.2f));
  const float before = player().currentHP;
  ASSERT_TRUE(RunAttack(area()));
  // Landing, +0.2 s and +0.4 s (a strict "later than" leaves no room for a fourth).
  EXPECT_FLOAT_EQ(before - player().currentHP, 3 * TestRecord().areaAttackDamage);
}

TEST_F(BossSceneTest, RandomModeMarksEveryLandingThenRipplesTheLaunches) {
  Open(AreaRecord(false, 3, 0.0f));
  // Landing points and launch delays are random, so several rounds are run. They also show that
  // the projectile list stays at three when the attack is repeated.
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    area().PreAttack(boss(), *boss().shapeValues);
    ASSERT_EQ(area().projectileInstances.size(), 3u);
    std::vector<double> launches;
    for (auto& projectile : area().projectileInstances) {
      // The listener holds a reference to this round's local vector. Last round's listener must go
      // before a launch can call it, as its vector no longer exists.
      projectile->onFire.RemoveAllListeners();
      projectile->onFire.AddListener([&launches] { launches.push_back(Now()); });
    }
    glm::vec3 average(0.0f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(area().indicatorInstances[i]->activeSelf());
      EXPECT_EQ(area().indicatorInstances[i]->transform().position(), area().poses[i]);
      // The shape test takes a position relative to the boss, so the boss's own position is
      // subtracted first.
      EXPECT_TRUE(
          boss().shapeValues->IsPosInShape(area().poses[i] - boss().transform().position()));
      average += area().poses[i] / 3.0f;
    }
    EXPECT_LT(glm::length(area().lookPos - average), 1e-4f);

    // Taken after PreAttack, so the 0.1 s pause is measured from OnAttack alone.
    const double start = Now();
    area().OnAttack(boss(), *boss().shapeValues);
    ASSERT_TRUE(RunUntil([] { return !area().isAttacking; }, 5.0));
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_NEAR(launches[0] - start, 0.1, kFrame + 1e-6) << "after the 0.1 s pause, at once";
    // Both later launches are measured from the first: the second comes 0.05 to 0.15 s after it,
    // the third 0.10 to 0.30 s, twice that range. The upper bounds allow one frame more because
    // launches are seen only at frame steps; the tiny margin absorbs rounding.
    EXPECT_GE(launches[1] - launches[0], 0.05 - 1e-6);
    EXPECT_LE(launches[1] - launches[0], 0.15 + kFrame + 1e-6);
    EXPECT_GE(launches[2] - launches[0], 0.10 - 1e-6);
    EXPECT_LE(launches[2] - launches[0], 0.30 + kFrame + 1e-6);
    for (const auto& marker : area().indicatorInstances) EXPECT_FALSE(marker->activeSelf());
  }
}

TEST_F(BossSceneTest, TheAimedModeFiresTheAttackTriggerOnceMoreThanItsShots) {
  // Aimed attacks expect one trigger per shot plus one, so 3 shots give 4 and 1 shot gives 2.
  // Random mode expects a single trigger for all three shots.
  const struct {
    bool aimed;
    int count;
    int triggers;
  } cases[] = {{true, 3, 4}, {true, 1, 2}, {false, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Each case opens its own stage, and the counting rig is fetched after that, so it belongs to
    // the boss under test.
    Open(AreaRecord(c.aimed, c.count, 0.0f));
    TriggerCountingRig& rig = CountTriggers();
    ASSERT_TRUE(RunAttack(area()));
    RunFrames(1);
    EXPECT_EQ(rig.attack1, c.triggers);
    EXPECT_EQ(rig.attack2, 0);
  }
}

}  // namespace
}  // namespace BossTest
