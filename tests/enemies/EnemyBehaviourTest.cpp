// An enemy unit: arming, walking at the player, hits, the flash, freeze, stun and knockback
// routines, death with its gem and effect, and reuse through its pool.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "foundations/Helpers/Pool.h"
#include "tests/enemies/EnemyTestScene.h"

namespace EnemyTest {
namespace {

using Enemy::EnemyBehaviour;

bool FoundByEnemyQuery(const glm::vec3& pos) {
  // Four slots are plenty, as only whether anything on the enemy layer was found matters, not
  // which collider it was.
  std::array<engine::Collider*, 4> found{};
  return engine::Physics().OverlapSphere(pos, 1.0f, std::span(found), GameLayers::kEnemyMask) > 0;
}

TEST_F(EnemySceneTest, ArmingCountsTheUnitScalesItsHealthAndSwitchesItsColliderOnAFrameLater) {
  // Set before the unit is armed, because arming is when health is scaled: 4 x 2.5 = 10 for both
  // the maximum and the current value.
  GameManager::instance->enemyHPMultiplierByLevel = {2.5f};
  EnemyBehaviour& unit = ArmedUnit({3, 0, 3}, 4);
  EXPECT_EQ(EnemyBehaviour::AliveEnemyCount, 1);
  EXPECT_FLOAT_EQ(unit.maxHP, 10.0f);
  EXPECT_FLOAT_EQ(unit.currentHP, 10.0f);
  EXPECT_FALSE(unit.IsDead());
  EXPECT_FALSE(unit.damageMesh->activeSelf());
  EXPECT_FALSE(unit.frozenMesh->activeSelf());
  EXPECT_TRUE(unit.agent->enabled());
  EXPECT_FLOAT_EQ(unit.agent->speed, 4.0f);
  EXPECT_FALSE(unit._collider->enabled());
  EXPECT_FALSE(FoundByEnemyQuery({3, 0, 3})) << "off during the frame it is armed in";
  RunFrames(1);
  EXPECT_TRUE(unit._collider->enabled());
  EXPECT_TRUE(FoundByEnemyQuery(unit.transform().position()));
}

TEST_F(EnemySceneTest, AHitForExactlyTheRemainingHealthKillsAndLaterHitsDoNothing) {
  EnemyBehaviour& unit = ArmedUnit({3, 0, 3}, 5);
  // The collider comes on a frame after arming. Without this frame it would still be off, and the
  // check that death switches it off would show nothing.
  RunFrames(1);
  unit.TakeDamage(2, {});
  EXPECT_FLOAT_EQ(unit.currentHP, 3.0f);
  EXPECT_FALSE(unit.IsDead());
  unit.TakeDamage(3, {});
  EXPECT_TRUE(unit.IsDead());
  EXPECT_FLOAT_EQ(unit.currentHP, 0.0f);
  EXPECT_EQ(EnemyBehaviour::AliveEnemyCount, 0);
  EXPECT_FALSE(unit.sceneObject().activeSelf());
  EXPECT_FALSE(unit._collider->enabled());
  unit.TakeDamage(3, {});
  // The second call goes straight to Die, past TakeDamage. Counting the unit off again would take
  // AliveEnemyCount to -1 and upset whatever relies on it.
  unit.Die(false);
  EXPECT_EQ(EnemyBehaviour::AliveEnemyCount, 0) << "a dead unit is counted off once";
  EXPECT_FLOAT_EQ(unit.currentHP, 0.0f);
}

TEST_F(EnemySceneTest, TheHitFlashLastsUntilATenthOfASecondAfterTheLatestHit) {
  EnemyBehaviour& unit = ArmedUnit({3, 0, 3}, 100);
  unit.TakeDamage(1, {});
  EXPECT_TRUE(unit.damageMesh->activeSelf());
  EXPECT_TRUE(unit.isTakingDamage);
  RunSeconds(0.05);
  unit.TakeDamage(1, {});
  const double secondHit = Now();
  // A flash timed from the first hit would have ended at 0.1 s, so still seeing it at 0.12 s
  // proves that the second hit moved the end.
  RunSeconds(0.07);
  EXPECT_TRUE(unit.damageMesh->activeSelf()) << "0.12 s after the first hit, 0.07 after the second";
  while (Now() < secondHit + 0.1) RunFrames(1);
  // The loop above stops once the tenth of a second is over, and this extra frame gives the flash
  // routine its turn to notice.
  RunFrames(1);
  EXPECT_FALSE(unit.damageMesh->activeSelf());
  EXPECT_FALSE(unit.isTakingDamage);
}

TEST_F(EnemySceneTest, AStunKeepsTheFlashOnToItsEndAndAHitDuringItEndsTheFlashSooner) {
  {
    EnemyBehaviour& unit = ArmedUnit({3, 0, 3}, 100);
    unit.TakeDamage(1, {});
    unit.GetStunned(0.5f);
    RunSeconds(0.4);
    EXPECT_TRUE(unit.damageMesh->activeSelf()) << "the flash follows the stun";
    EXPECT_TRUE(unit.isStunned);
    RunSeconds(0.15);
    EXPECT_FALSE(unit.damageMesh->activeSelf());
    EXPECT_FALSE(unit.isStunned);
  }
  {
    EnemyBehaviour& unit = ArmedUnit({-3, 0, 3}, 100);
    unit.TakeDamage(1, {});
    unit.GetStunned(1.0f);
    RunSeconds(0.2);
    unit.TakeDamage(1, {});
    RunSeconds(0.15);
    EXPECT_FALSE(unit.damageMesh->activeSelf()) << "0.1 s after the hit, not at the stun's end";
    EXPECT_TRUE(unit.isStunned);
  }
}

TEST_F(EnemySceneTest, FreezeSlowsAndAStunEndingInsideItRestoresFullWalkButFrozenAnimation) {
  EnemyBehaviour& unit = ArmedUnit({3, 0, 3}, 100);
  // Through this test the walking speed goes 4, 2, 0, 4 and the animation speed 1, 0.5, 0, 0.5, 1.
  // The end of the stun at 0.3 s puts walking back to its full value but the animation to the
  // freeze's, and the end of the freeze at 1.0 s restores the animation.
  unit.Freeze(1.0f, 0.5f, 99);
  EXPECT_FLOAT_EQ(unit.currentHP, 100.0f) << "freezing does no damage";
  EXPECT_TRUE(unit.isFrozen);
  EXPECT_TRUE(unit.frozenMesh->activeSelf());
  EXPECT_FLOAT_EQ(unit.agent->speed, 2.0f);
  EXPECT_FLOAT_EQ(unit.anim->speed, 0.5f);

  unit.GetStunned(0.3f);
  EXPECT_FLOAT_EQ(unit.agent->speed, 0.0f);
  EXPECT_FLOAT_EQ(unit.anim->speed, 0.0f);
  RunSeconds(0.4);
  EXPECT_FALSE(unit.isStunned);
  EXPECT_TRUE(unit.isFrozen);
  EXPECT_FLOAT_EQ(unit.agent->speed, 4.0f);
  EXPECT_FLOAT_EQ(unit.anim->speed, 0.5f);

  RunSeconds(0.7);
  EXPECT_FALSE(unit.isFrozen);
  EXPECT_FALSE(unit.frozenMesh->activeSelf());
  EXPECT_FLOAT_EQ(unit.agent->speed, 4.0f);
  EXPECT_FLOAT_EQ(unit.anim->speed, 1.0f);
  EXPECT_FLOAT_EQ(unit.freezeMultiplier, 1.0f);
}

TEST_F(EnemySceneTest, ASecondFreezeOrStunOnlyMovesTheEndTime) {
  EnemyBehaviour& unit = ArmedUnit({3, 0, 3}, 100);
  unit.Freeze(0.3f, 0.5f, 0);
  unit.GetStunned(0.3f);
  // At 0.2 s both ends move from 0.3 s to 0.7 s. The check at 0.5 s lies past the old end and the
  // one at 0.8 s past the new one. The second freeze's multiplier replaces the first, but the
  // speed stays 0 for as long as the stun lasts.
  RunSeconds(0.2);
  unit.Freeze(0.5f, 0.25f, 0);
  unit.GetStunned(0.5f);
  EXPECT_FLOAT_EQ(unit.freezeMultiplier, 0.25f);
  RunSeconds(0.3);
  EXPECT_TRUE(unit.isFrozen);
  EXPECT_TRUE(unit.isStunned);
  EXPECT_FLOAT_EQ(unit.agent->speed, 0.0f);
  RunSeconds(0.3);
  EXPECT_FALSE(unit.isFrozen);
  EXPECT_FALSE(unit.isStunned);
  EXPECT_FLOAT_EQ(unit.agent->speed, 4.0f);
}

TEST_F(EnemySceneTest, AUnitThatDiedFrozenCanBeFrozenAgainOnceRearmed) {
  EnemyBehaviour& unit = ArmedUnit({3, 0, 3}, 1);
  unit.Freeze(5.0f, 0.5f, 0);
  unit.TakeDamage(1, {});
  ASSERT_TRUE(unit.IsDead());
  // Rearming has to clear the frozen state that death cut short with nearly five seconds to go. If
  // it were left set, the next Freeze would count as an extension and would neither show the mesh
  // nor halve the speed from 4 to 2.
  unit.SetEnemy(1, 0, 1, 4);
  unit.Freeze(1.0f, 0.5f, 0);
  EXPECT_TRUE(unit.frozenMesh->activeSelf());
  EXPECT_FLOAT_EQ(unit.agent->speed, 2.0f);
}

TEST_F(EnemySceneTest, ANewKnockbackReplacesTheRunningOneAndOnlyTheLastReenablesTheAgent) {
  EnemyBehaviour& unit = ArmedUnit({0, 0, 10}, 100);
  RunFrames(2);
  const glm::vec3 start = unit.transform().position();
  unit.GetKnockback({1, 0, 0}, 10);
  EXPECT_FALSE(unit.agent->enabled());
  // A slide lasts about 0.2 s. The first is replaced after 0.1 s, having covered 10 x 0.1 = 1 on
  // x, and the second runs in full for 10 x 0.2 = 2 on z. The tolerance of 0.35 is about two
  // frames of travel at that speed.
  RunSeconds(0.1);
  unit.GetKnockback({0, 0, 1}, 10);
  RunSeconds(0.15);
  // At 0.25 s the replaced slide must not switch the agent back on, or the agent would be steering
  // the unit while the second slide is still moving it.
  EXPECT_FALSE(unit.agent->enabled()) << "the first slide would have ended by now";
  RunSeconds(0.2);
  EXPECT_TRUE(unit.agent->enabled());
  const glm::vec3 moved = unit.transform().position() - start;
  EXPECT_NEAR(moved.x, 1.0f, 0.35f);
  EXPECT_NEAR(moved.z, 2.0f, 0.35f);
}

TEST_F(EnemySceneTest, KnockbackStunAndHitsLeaveADeadUnitAlone) {
  EnemyBehaviour& unit = ArmedUnit({3, 0, 3}, 1);
  unit.Die(false);
  unit.GetKnockback({1, 0, 0}, 10);
  unit.GetStunned(1);
  unit.TakeDamage(5, {});
  EXPECT_FALSE(unit.isStunned);
  // No routine may be left behind either, since one that went on running could change the unit
  // after it is taken from the pool again.
  EXPECT_EQ(unit.RunningRoutineCount(), 0);
  // Burn is not quietly ignored like the calls above: on a unit it throws, whereas a chest accepts
  // it without effect.
  EXPECT_THROW(unit.Burn(1, 1), std::logic_error);
}

TEST_F(EnemySceneTest, DeathDropsAGemOnlyWithARewardAndTheBossRemovesUnitsWithoutTheEffect) {
  struct Case {
    float reward;
    bool fromBoss;
    int gems;
    bool effect;
  };
  // The two outcomes are independent. The gem depends on the reward alone, even when the boss
  // removes the unit, and the effect depends on fromBoss alone.
  const Case cases[] = {
      {0, false, 0, true}, {4, false, 1, true}, {4, true, 1, false}, {0, true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reward << " " << c.fromBoss);
    // Gems from earlier cases stay in the scene, so the difference is compared and not the total.
    const int gemsBefore = GemCount();
    EnemyBehaviour& unit = ArmedUnit({6, 0, 2}, 1, c.reward);
    engine::ParticleEffect* effect = unit.dieFX.get();
    unit.Die(c.fromBoss);
    EXPECT_EQ(GemCount() - gemsBefore, c.gems);
    EXPECT_EQ(effect->isPlaying(), c.effect);
    if (c.effect) {
      EXPECT_EQ(effect->transform().parent(), nullptr) << "the effect outlives the unit";
      EXPECT_LT(glm::distance(effect->transform().position(), glm::vec3(6, 0, 2)), 0.01f);
    }
  }
}

TEST_F(EnemySceneTest, ThePoolHandsOutADeadUnitAgainAndNeverALivingOne) {
  Tarn::Helpers::Pool<EnemyBehaviour> pool(UnitTemplate());
  EnemyBehaviour* first = pool.GetAvailableObject();
  // Arming is what makes the unit count as living. The pool then has to make a second one, and
  // once the first has died it hands that one out again and the list stays at two.
  first->SetEnemy(1, 0, 1, 4);
  EnemyBehaviour* second = pool.GetAvailableObject();
  EXPECT_NE(second, first);
  second->SetEnemy(1, 0, 1, 4);
  first->Die(false);
  EXPECT_EQ(pool.GetAvailableObject(), first);
  EXPECT_EQ(pool.list().size(), 2u);
}

TEST_F(EnemySceneTest, UnitsWalkAtThePlayerOnlyWhileTheStageIsActiveAndStandWhenStunned) {
  EnemyBehaviour& walker = ArmedUnit({12, 0, 0}, 100);
  EnemyBehaviour& stunned = ArmedUnit({-12, 0, 0}, 100);
  RunSeconds(0.5);
  // At 4 m/s, half a second of walking would already have brought the unit to x = 10.
  EXPECT_GT(walker.transform().position().x, 11.5f) << "the stage has not started";
  ui().StartLevel();
  stunned.GetStunned(5);
  RunSeconds(1.0);
  EXPECT_NEAR(walker.transform().position().x, 8.0f, 0.6f) << "about 4 m in a second";
  EXPECT_NEAR(stunned.transform().position().x, -12.0f, 0.1f);
  player().transform().SetPosition({0, 0, 10});
  RunSeconds(1.0);
  // From about (8, 0, 0) towards (0, 0, 10), a second at 4 m/s gains roughly 3.1 on z. A unit
  // still heading for the player's old place would stay near z = 0.
  EXPECT_GT(walker.transform().position().z, 2.0f) << "it follows the player";
}

TEST_F(EnemySceneTest, ThePositionTestCountsObstaclesAroundAPoint) {
  EnemyBehaviour& unit = ArmedUnit({3, 0, 3}, 100);
  // A point is refused at two obstacles, not at one. With a sense of 1, the point at 18.8 reaches
  // x = 19.8 and touches the nearer rock but not the one centred 0.5 further on; the point at 20.2
  // lies between both centres.
  unit.obstacleSense = 1.0f;
  for (float x : {20.0f, 20.5f}) {
    engine::SceneObject& rock = engine::CreateObject("rock");
    rock.SetLayer(GameLayers::kObstacle);
    rock.transform().SetPosition({x, 0, 0});
    rock.AddComponent<engine::SphereCollider>();
  }
  EXPECT_TRUE(unit.IsPositionValid({0, 0, 0}));
  EXPECT_TRUE(unit.IsPositionValid({18.8f, 0, 0})) << "touches one rock";
  EXPECT_FALSE(unit.IsPositionValid({20.2f, 0, 0})) << "touches both";
}

}  // namespace
}  // namespace EnemyTest
