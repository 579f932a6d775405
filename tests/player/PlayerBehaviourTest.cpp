/*
 * Checks the player's health, contact damage, death, pickups and touch test by changing the body
 * directly and running frames between the steps. Contact damage and pickups are looked for when
 * the body moves, so tests push the player, even by nothing, to trigger a search at a chosen
 * moment. Health starts at 100 without regeneration, which lets the expected values follow from
 * the damage given. Contact damage also depends on time already played and on the stage being
 * started.
 */
#include <gtest/gtest.h>

#include "enemies/Shapes/Circle.h"
#include "progression/Currency3D.h"
#include "tests/player/PlayerTestScene.h"

namespace PlayerTest {
namespace {

class PlayerBodyTest : public PlayerSceneTest {
 protected:
  // A push moves the body and fires the move callback, which runs the contact check.
  void Nudge() { movement().PushPlayer({0.0f, 0.0f, 0.0f}); }
};

TEST_F(PlayerBodyTest, TwoEnemiesInContactBothHurtInOneCheckThenTheDelayHolds) {
  StartStage();
  // Outlasts the contact delay of 0.5 s, which is counted from a last-hit time that starts at 0.
  // Without the wait the first contact could fall inside the delay.
  RunSeconds(1.0);
  AddEnemy({0.3f, 0.0f, 0.0f}, 10.0f);
  AddEnemy({-0.3f, 0.0f, 0.0f}, 15.0f);

  // Both enemies count in the same check: 100 - 10 - 15 = 75. Applying the delay between them
  // would leave out the second.
  Nudge();
  EXPECT_FLOAT_EQ(body().currentHP, 75.0f);

  RunSeconds(0.3);
  Nudge();
  EXPECT_FLOAT_EQ(body().currentHP, 75.0f) << "inside the delay no contact hurts";

  // Makes 0.6 s since the last damage, past the delay of 0.5 s, although the check in between was
  // refused.
  RunSeconds(0.3);
  Nudge();
  EXPECT_FLOAT_EQ(body().currentHP, 50.0f) << "after the delay both hurt again";
}

TEST_F(PlayerBodyTest, ACheckThatFindsNobodyDoesNotRestartTheDelay) {
  StartStage();
  RunSeconds(1.0);
  TestEnemy& first = AddEnemy({0.3f, 0.0f, 0.0f}, 10.0f);
  Nudge();
  ASSERT_FLOAT_EQ(body().currentHP, 90.0f);
  first.sceneObject().SetActive(false);

  // The delay has run out before the empty check. Had that check restarted it, the enemy placed
  // one frame later could not hurt and health would stay at 90.
  RunSeconds(0.6);
  Nudge();  // finds nobody
  RunFrames(1);
  AddEnemy({0.0f, 0.0f, 0.3f}, 10.0f);
  Nudge();
  EXPECT_FLOAT_EQ(body().currentHP, 80.0f) << "an enemy arriving just after an empty check hurts";
}

TEST_F(PlayerBodyTest, NoContactDamageBeforeTheStageIsActive) {
  RunSeconds(1.0);
  AddEnemy({0.3f, 0.0f, 0.0f}, 10.0f);
  Nudge();
  EXPECT_FLOAT_EQ(body().currentHP, 100.0f);
  EXPECT_EQ(body().lastTakeDamageTime, 0.0);
}

TEST_F(PlayerBodyTest, HealthNeverRisesAboveTheMaximumAndAHealAtFullStillShowsTheEffect) {
  body().UpdateHP(50.0f, true);
  EXPECT_FLOAT_EQ(body().currentHP, 100.0f);
  EXPECT_TRUE(body().healFX->isPlaying());

  body().UpdateHP(-30.0f, false);
  // Without the limit, one second at this rate would take health from 70 to about 170.
  body().hpRegen.Value = 100.0f;
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(body().currentHP, 100.0f) << "regeneration stops at the maximum";
}

TEST_F(PlayerBodyTest, TheMaximumIsReadThroughItsAdapters) {
  struct Doubler : engine::Component {
    void Double(float& value) { value *= 2; }
  };
  auto& doubler = engine::CreateObject("doubler").AddComponent<Doubler>();
  // The adapter turns the stored 100 into 200. Healing by 500 therefore stops at 200, which shows
  // that the limit uses the adapted value.
  body().maxHP.AddAdapter({&doubler, &Doubler::Double});
  body().UpdateHP(500.0f, false);
  EXPECT_FLOAT_EQ(body().currentHP, 200.0f);
}

TEST_F(PlayerBodyTest, DeathComesAtZeroOrBelowAndFailsTheStage) {
  struct Case {
    float damage;
    bool dies;
    float health;
  };
  for (const Case& c :
       {Case{99.5f, false, 0.5f}, Case{100.0f, true, 0.0f}, Case{250.0f, true, -150.0f}}) {
    SCOPED_TRACE(c.damage);
    // Each case needs a living player at full health, and the kill listener has to be added to
    // that new player.
    engine.scenes().LoadNow(1);
    RunFrames(1);
    StartStage();
    int kills = 0;
    body().onPlayerKill.AddListener([&kills] { ++kills; });

    body().TakeDamage(c.damage, {});
    EXPECT_FLOAT_EQ(body().currentHP, c.health) << "there is no lower clamp";
    EXPECT_EQ(body().IsDead(), c.dies);
    EXPECT_EQ(body().canMove, !c.dies);
    EXPECT_EQ(body().canAttack, !c.dies);
    EXPECT_EQ(parts.model->activeSelf(), !c.dies);
    EXPECT_EQ(kills, c.dies ? 1 : 0);
    EXPECT_EQ(InGameUI::instance->levelFinished, c.dies);
  }
}

TEST_F(PlayerBodyTest, HitsOnADeadPlayerAreIgnored) {
  StartStage();
  body().TakeDamage(100.0f, {});
  ASSERT_TRUE(body().IsDead());
  body().TakeDamage(10.0f, {});
  EXPECT_FLOAT_EQ(body().currentHP, 0.0f);
}

TEST_F(PlayerBodyTest, AHitFlashesForATenthOfASecondAndANewHitRestartsIt) {
  body().TakeDamage(1.0f, {});
  EXPECT_TRUE(parts.flash->activeSelf());
  RunSeconds(0.07);
  body().TakeDamage(1.0f, {});
  // Now 0.14 s after the first hit but only 0.07 s after the second, so the flash is still on only
  // if its tenth of a second began again.
  RunSeconds(0.07);
  EXPECT_TRUE(parts.flash->activeSelf()) << "the second hit started the flash again";
  RunSeconds(0.07);
  EXPECT_FALSE(parts.flash->activeSelf());
}

TEST_F(PlayerBodyTest, TheHealthBarHolderShowsAndHealthRefillsWhenTheStageStarts) {
  engine::SceneObject& holder = engine::CreateObject("bar holder");
  holder.SetActive(false);
  body().hpBarHolder = &holder;
  // Below the maximum, so the refill at the start of the stage can be told apart from health that
  // was never changed.
  body().currentHP = 40.0f;
  RunFrames(2);
  EXPECT_FALSE(holder.activeSelf());
  StartStage();
  RunFrames(2);
  EXPECT_TRUE(holder.activeSelf());
  EXPECT_FLOAT_EQ(body().currentHP, 100.0f);
}

TEST_F(PlayerBodyTest, APickupInSenseFliesToTheMovingPlayerAndIsCreditedOnArrival) {
  body().collectableSense.Value = 2.0f;
  // Leaves room for the pack's 10 points, which would be lost to the maximum at full health.
  body().UpdateHP(-50.0f, false);
  engine::SceneObject& object = Place("health pack", {1.5f, 0.0f, 0.0f}, GameLayers::kPickup, 0.3f);
  auto& pack = object.AddComponent<Currency3D>();
  pack.type = Currency3D::Type::hp;
  pack.amount = 10.0f;
  pack._collider = object.GetComponent<engine::Collider>();
  Place("far pack", {4.0f, 0.0f, 0.0f}, GameLayers::kPickup, 0.3f).AddComponent<Currency3D>();
  RunFrames(1);

  // The push triggers the search. The pack, about 1.6 away after it, is within the sense of 2.
  movement().PushPlayer({0.0f, 0.0f, 0.5f});
  EXPECT_FALSE(pack._collider->enabled()) << "disabled so that it is not found again";
  RunSeconds(0.2);
  // Moves the player while the pack is in flight, so its path must bend towards +z and not end at
  // the old position.
  movement().PushPlayer({0.0f, 0.0f, 0.5f});
  const glm::vec3 midway = object.transform().position();
  EXPECT_LT(midway.x, 1.5f);
  EXPECT_GT(midway.z, 0.0f) << "it heads for where the player is now";
  EXPECT_FLOAT_EQ(body().currentHP, 50.0f) << "credited only on arrival";

  RunSeconds(0.25);
  EXPECT_FLOAT_EQ(body().currentHP, 60.0f);
  EXPECT_FALSE(object.activeSelf());
  EXPECT_NEAR(glm::distance(object.transform().position(), movement().PlayerPosition()), 0.0f,
              1e-3f);
}

TEST_F(PlayerBodyTest, AnAttackTouchesWhenTheAttackPointLiesInsideTheShapePlacedThere) {
  engine::SceneObject& point = engine::CreateObject("attack point", &parts.body->transform());
  // The point starts at (0, 1, 0.5). It is 1 away from the first circle's centre and 2.5 from the
  // second's, whose radius is 2. After the push it is at z = 2.5, only 0.5 from the second centre.
  point.transform().SetLocalPosition({0.0f, 1.0f, 0.5f});
  body().attackPos = &point;
  const EnemyGroupers::Shapes::Circle circle(2.0f);
  EXPECT_TRUE(body().DoesAttackTouches({1.0f, 1.0f, 0.5f}, circle));
  EXPECT_FALSE(body().DoesAttackTouches({0.0f, 1.0f, 3.0f}, circle));
  movement().PushPlayer({0.0f, 0.0f, 2.0f});
  EXPECT_TRUE(body().DoesAttackTouches({0.0f, 1.0f, 3.0f}, circle))
      << "the point moves with the body";
}

TEST_F(PlayerBodyTest, EffectsThePlayerDoesNotSupportAreRefused) {
  EXPECT_THROW(body().Freeze(1, 1, 1), std::logic_error);
  EXPECT_THROW(body().Burn(1, 1), std::logic_error);
  EXPECT_THROW(body().GetKnockback({1, 0, 0}, 1), std::logic_error);
  EXPECT_THROW(body().GetStunned(1), std::logic_error);
  EXPECT_EQ(body().ID(), IDamageable::kPlayerID);
}

}  // namespace
}  // namespace PlayerTest
