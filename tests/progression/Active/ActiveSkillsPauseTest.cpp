// While a level-up offer has the game paused no volley, flight, spin, pulse or burn advances.
#include <gtest/gtest.h>

#include <vector>

#include "progression/Active/FireGrenade.h"
#include "progression/Active/PowerShield.h"
#include "progression/Active/SpinningDefensivePunches.h"
#include "progression/Active/StraightProjectilePunches.h"
#include "progression/Active/WormPunch.h"
#include "tests/progression/ActiveSkillTestScene.h"

namespace {

using ActiveSkillTest::BareProjectile;
using ActiveSkillTest::Dummy;
using ActiveSkillTest::PlaceDummy;
using ActiveSkillTest::SkillOf;

// Adds nothing to the shared scene; it only gives this suite its own name.
class ActiveSkillsPauseTest : public ActiveSkillTest::ActiveSkillSceneTest {};

// Everything the skills move, in a fixed order.
std::vector<glm::vec3> Positions(
    const std::vector<Tarn::Helpers::Pool<Skills::SkillProjectile>*>& pools,
    const Skills::SpinningDefensivePunches& ring) {
  std::vector<glm::vec3> at;
  // The result is compared element by element, so the pools must be passed in the same order each
  // time. A projectile that joins or leaves a pool's list changes the length and so counts as a
  // difference too.
  for (const auto* pool : pools) {
    for (const auto& projectile : pool->ToList()) at.push_back(projectile->transform().position());
  }
  // The ring's punches are read from its own list and not from one of the pools passed in.
  for (const auto& punch : ring.punches) at.push_back(punch->transform().position());
  return at;
}

// Runs five skills at once, stops the game, takes a snapshot of positions, rotation, damage and
// hits, lets three more seconds pass and expects the same values. Then it resumes the game and
// expects movement.
TEST_F(ActiveSkillsPauseTest, NothingAdvancesWhileTheGameIsStopped) {
  Skills::StraightProjectilePunchesLevel glove;
  glove.count = 2;
  // Short against the one second of play before the stop, so volleys are already running when the
  // game is paused.
  glove.coolDown = 0.3f;
  glove.speed = 2;
  glove.lifeTime = 5;
  glove.checkRange = 10;
  glove.damage = 1;
  auto gloves = SkillOf<Skills::StraightProjectilePunches>(std::vector{glove});
  gloves->projectileTemplate = BareProjectile("glove");

  Skills::WormPunchLevel wormRow;
  wormRow.count = 2;
  wormRow.coolDown = 0.3f;
  // Lifetimes of 5 s and a ring duration of 10 s outlast the play time before the stop, so there
  // is still something in motion to hold still.
  wormRow.lifeTime = 5;
  wormRow.speed = 2;
  wormRow.damage = 1;
  wormRow.damageRadius = 1;
  wormRow.damageImpulseDelay = 0.1f;
  auto worms = SkillOf<Skills::WormPunch>(std::vector{wormRow});
  worms->wormTemplate = BareProjectile("worm");

  Skills::SpinningDefensivePunchesLevel ringRow;
  ringRow.count = 3;
  ringRow.duration = 10;
  ringRow.radius = 2;
  ringRow.damageRadius = 0.5f;
  ringRow.speed = 90;
  ringRow.damage = 1;
  auto ring = SkillOf<Skills::SpinningDefensivePunches>(std::vector{ringRow});
  ring->punchTemplate = BareProjectile("ring punch");

  Skills::PowerShieldLevel shieldRow;
  shieldRow.damage = 1;
  shieldRow.damageRange = 3;
  // At this delay a shield that kept pulsing would hit many times in the three stopped seconds.
  shieldRow.damageDelay = 0.1f;
  auto shield = SkillOf<Skills::PowerShield>(std::vector{shieldRow});

  Skills::FireGrenadeLevel bomb;
  bomb.count = 2;
  bomb.coolDown = 0.3f;
  bomb.flySpeed = 0.5f;
  bomb.checkRange = 4;
  bomb.burnArea = 2;
  bomb.burnDuration = 5;
  bomb.damageImpulseDelay = 0.2f;
  bomb.damage = 1;
  auto bombs = SkillOf<Skills::FireGrenade>(std::vector{bomb});
  bombs->grenadeTemplate = BareProjectile("bomb");
  bombs->yCurve = engine::Curve::Constant(1);
  bombs->zCurve = engine::Curve::Linear(0, 0, 1, 1);

  OpenWith(std::vector<std::shared_ptr<Skills::Skill>>{gloves, worms, ring, shield, bombs});
  std::vector<Dummy*> dummies;
  for (int i = 0; i < 8; ++i) {
    // Steps of 0.8 radians place the eight dummies from 0 to 5.6, just short of a full turn, so
    // they surround the origin without two sharing a spot. At a distance of 2.5 they are inside
    // the shield's range of 3 and the bombs' range of 4.
    const float angle = 0.8f * i;
    dummies.push_back(&PlaceDummy({2.5f * std::cos(angle), 1, 2.5f * std::sin(angle)}, 1.0f));
  }
  RunFrames(2);
  for (Skills::Skill* skill : std::vector<Skills::Skill*>{gloves.get(), worms.get(), ring.get(),
                                                          shield.get(), bombs.get()}) {
    Take(*skill);
  }
  RunSeconds(1.0);
  const std::vector<Tarn::Helpers::Pool<Skills::SkillProjectile>*> pools{
      &gloves->projectilePool, &worms->projectilePool, &bombs->projectilePool};

  stage().StopGame(true);
  // Two frames pass before the snapshot, so what the stop itself still lets through is counted as
  // before and not as a change.
  RunFrames(2);
  ASSERT_EQ(timeScale(), 0.0f);
  const std::vector<glm::vec3> before = Positions(pools, *ring);
  const glm::quat turn = ring->holder->transform().rotation();
  // Summed over four skills, so damage booked by a pulse, burn or flight that hit during the stop
  // changes the total.
  const double dealt =
      skills().damageLedger.Of(Skills::SkillNames::WormPunch).damage +
      skills().damageLedger.Of(Skills::SkillNames::FireGrenade).damage +
      skills().damageLedger.Of(Skills::SkillNames::PowerShield).damage +
      skills().damageLedger.Of(Skills::SkillNames::SpinningDefensivePunches).damage;
  std::size_t hits = 0;
  for (const Dummy* dummy : dummies) hits += dummy->damages.size();
  // Without a hit before the stop, equal counts afterwards would prove nothing.
  ASSERT_GT(hits, 0u);

  RunSeconds(3.0);
  // Compared exactly, without a tolerance, because even one small step during the stop is a
  // failure.
  EXPECT_EQ(Positions(pools, *ring), before) << "a volley or flight moved";
  EXPECT_EQ(ring->holder->transform().rotation(), turn) << "the ring turned";
  std::size_t hitsAfter = 0;
  for (const Dummy* dummy : dummies) hitsAfter += dummy->damages.size();
  EXPECT_EQ(hitsAfter, hits) << "a pulse or burn hit";
  EXPECT_EQ(skills().damageLedger.Of(Skills::SkillNames::WormPunch).damage +
                skills().damageLedger.Of(Skills::SkillNames::FireGrenade).damage +
                skills().damageLedger.Of(Skills::SkillNames::PowerShield).damage +
                skills().damageLedger.Of(Skills::SkillNames::SpinningDefensivePunches).damage,
            dealt);

  stage().ContinueGame(true);
  RunSeconds(0.5);
  // Shows that the stop held things still, and not that the skills had simply run out of things to
  // move.
  EXPECT_NE(Positions(pools, *ring), before);
}

}  // namespace
