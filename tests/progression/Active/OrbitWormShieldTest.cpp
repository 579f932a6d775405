/*
 * Plays the orbiting punch ring, the worm volleys and the shield in a running stage against
 * dummies that record their hits. A typical test fills level rows in code, hands the skill a bare
 * projectile template if it needs one, opens the scene, places a dummy, runs two frames and only
 * then takes the skill. Results are read from the dummies' hit lists, from the skill's own punches
 * or pool, and from the damage ledger. The worm path test needs no scene, since it calls a static
 * position function directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "progression/Active/PowerShield.h"
#include "progression/Active/SpinningDefensivePunches.h"
#include "progression/Active/WormPunch.h"
#include "tests/progression/ActiveSkillTestScene.h"

namespace {

using ActiveSkillTest::BareProjectile;
using ActiveSkillTest::Dummy;
using ActiveSkillTest::PlaceDummy;
using ActiveSkillTest::SkillOf;

class OrbitWormShieldTest : public ActiveSkillTest::ActiveSkillSceneTest {};

// The duration of 3 outlasts the longest ring test, about 1.3 s, so a spin never ends partway
// through one. The cool-down of 100 keeps a second cast from adding hits.
Skills::SpinningDefensivePunchesLevel RingRow(int count) {
  Skills::SpinningDefensivePunchesLevel row;
  row.count = count;
  row.damage = 1;
  row.coolDown = 100;
  row.duration = 3;
  row.radius = 2;
  row.damageRadius = 0.5f;
  row.speed = 120;  // the 120-degree spacing of 3 punches after 1 s
  return row;
}

TEST_F(OrbitWormShieldTest, ThreePunchesHitOnceEachUntilTheRingTurns120DegreesThenEveryFrame) {
  auto skill = SkillOf<Skills::SpinningDefensivePunches>(std::vector{RingRow(3)});
  skill->punchTemplate = BareProjectile("ring punch");
  OpenWith(skill);
  // Where the first punch starts: under its reach for several frames as the ring turns.
  Dummy& dummy = PlaceDummy({0, 1, 2}, 0.3f);
  RunFrames(2);
  Take(*skill);
  // In 0.9 s the ring turns 0.9 x 120 = 108 degrees, short of the 120-degree spacing. The first
  // punch overlaps the dummy in several of these frames, yet they must count as one hit.
  RunSeconds(0.9);
  EXPECT_EQ(dummy.damages.size(), 1u);
  // The second punch sweeps over it right after the ring has turned 120 degrees.
  RunSeconds(0.4);
  // At 1.3 s the ring has turned 156 degrees. More than three hits within the last 24 frames
  // cannot be one per punch, so the limit is lifted and not merely renewed.
  EXPECT_GT(dummy.damages.size(), 3u);
}

TEST_F(OrbitWormShieldTest, AnEnemyInReachOfEveryPunchOfOneFrameIsHitOnceUntilTheSpacing) {
  Skills::SpinningDefensivePunchesLevel row = RingRow(2);
  row.damageRadius = 3;  // both punches, 2 m either side, reach the middle
  auto skill = SkillOf<Skills::SpinningDefensivePunches>(std::vector{row});
  skill->punchTemplate = BareProjectile("ring punch");
  OpenWith(skill);
  Dummy& middle = PlaceDummy({0, 1, 0}, 0.3f);
  RunFrames(2);
  Take(*skill);
  // 180-degree spacing at 120 degrees a second: 1.5 s of a spin before hits repeat.
  RunSeconds(1.2);
  // 1.2 s turns the ring 144 degrees, still under 180. If each punch kept its own record of
  // enemies hit, the dummy would show two hits here; one hit means the ring shares it.
  EXPECT_EQ(middle.damages.size(), 1u);
}

TEST_F(OrbitWormShieldTest, ALevelUpFromTwoToThreePunchesSpacesTheRingAt120Degrees) {
  auto skill = SkillOf<Skills::SpinningDefensivePunches>(std::vector{RingRow(2), RingRow(3)});
  skill->punchTemplate = BareProjectile("ring punch");
  OpenWith(skill);
  Take(*skill);
  ASSERT_EQ(skill->punches.size(), 2u);
  // No frame runs between the level-up and the checks, so the ring has not turned and the angles
  // can be compared with 0, 120 and 240. The two punches already out must be re-spaced too, as
  // they stood 180 degrees apart.
  skill->LevelUp();
  ASSERT_EQ(skill->punches.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const glm::vec3 at = skill->punches[static_cast<std::size_t>(k)]->transform().localPosition();
    // The angle runs from +z towards +x and comes out between -180 and 180. Adding 360 before the
    // fmod turns the third punch's -120 into 240.
    const float degrees = glm::degrees(std::atan2(at.x, at.z));
    EXPECT_NEAR(std::fmod(degrees + 360.0f, 360.0f), 120.0f * k, 0.01f) << "punch " << k;
    EXPECT_NEAR(std::hypot(at.x, at.z), 2.0f, 1e-4f);
  }
}

TEST_F(OrbitWormShieldTest, AWormSentAlongWorldXOnlySpeedsUpAndSlowsDown) {
  Skills::WormPunchLevel row;
  row.speed = 2;
  row.sinAmplitude = 1;
  row.sinSpeed = 3;
  // Both expectations follow from a swing along world x. Sent along x, the worm has the swing
  // added to its forward travel; sent along z, it strays by the full sinAmplitude of 1.
  struct Case {
    const char* what;
    glm::vec3 direction;
    // How far the worm strays across its direction (world z for x, world x for z).
    float sideways;
  } cases[] = {{"along x", {1, 0, 0}, 0.0f}, {"along z", {0, 0, 1}, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec3 start(5, 0, -3);
    const glm::vec3 across = c.direction.x != 0 ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    float widest = 0;
    for (float t = 0; t < 4; t += 0.05f) {
      const glm::vec3 at = Skills::WormPunch::WormPosition(row, start, c.direction, t);
      // The dot product with a unit vector across the path drops the forward travel and leaves
      // only the sideways offset.
      widest = std::max(widest, std::abs(glm::dot(at - start, across)));
      EXPECT_FLOAT_EQ(at.y, start.y);
    }
    EXPECT_NEAR(widest, c.sideways, 0.01f);
  }
}

// Over the 120 s, a volley of 4 every 0.5 s makes 960 worms, so the bound holds only if the pool
// reuses spent ones.
TEST_F(OrbitWormShieldTest, AStageOfWormsKeepsABoundedNumberOfWormObjects) {
  Skills::WormPunchLevel row;
  row.count = 4;
  row.coolDown = 0.5f;
  row.lifeTime = 1.2f;
  row.speed = 3;
  row.damageRadius = 1;
  row.damageImpulseDelay = 0.25f;
  auto skill = SkillOf<Skills::WormPunch>(std::vector{row});
  skill->wormTemplate = BareProjectile("worm");
  OpenWith(skill);
  Take(*skill);
  RunSeconds(10);
  // By 10 s many worms have outlived their 1.2 s, so the pool should have reached its working
  // size. These counts are the baseline for the later ones.
  const std::size_t objectsEarly = engine::CurrentWorld().ObjectCount();
  const std::size_t wormsEarly =
      skill->projectilePool.list().size() + skill->projectilePool.availableList().size();
  RunSeconds(110);
  const std::size_t worms =
      skill->projectilePool.list().size() + skill->projectilePool.availableList().size();
  // At most the worms of the volleys that overlap a worm's life: 4 x ceil(1.2 / 0.5).
  EXPECT_LE(worms, 12u);
  EXPECT_EQ(worms, wormsEarly);
  // The slack of 5 allows for a few other objects, while a leak of just one object per volley
  // would add about 220 in 110 s.
  EXPECT_LE(engine::CurrentWorld().ObjectCount(), objectsEarly + 5);
}

struct DamageCase {
  const char* what;
  std::function<std::shared_ptr<Skills::Skill>()> make;
  float expected;
};

TEST_F(OrbitWormShieldTest, SkillDamageRaisesTheRingAndTheShieldButNotTheWorm) {
  const DamageCase cases[] = {
      {"ring",
       [] {
         auto ring = SkillOf<Skills::SpinningDefensivePunches>(std::vector{RingRow(1)});
         ring->punchTemplate = BareProjectile("ring punch");
         return ring;
       },
       2.0f},
      {"shield",
       [] {
         Skills::PowerShieldLevel row;
         row.damage = 1;
         row.damageRange = 3;
         row.damageDelay = 0.2f;
         return SkillOf<Skills::PowerShield>(std::vector{row});
       },
       2.0f},
      {"worm",
       [] {
         Skills::WormPunchLevel row;
         row.damage = 1;
         row.count = 1;
         row.coolDown = 100;
         row.lifeTime = 3;
         row.damageRadius = 5;
         row.damageImpulseDelay = 0.2f;
         auto worm = SkillOf<Skills::WormPunch>(std::vector{row});
         worm->wormTemplate = BareProjectile("worm");
         return worm;
       },
       1.0f},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::shared_ptr<Skills::Skill> skill = c.make();
    // This has to come before the multiplier is set, because opening the scene creates the handler
    // that skills() returns.
    OpenWith(skill);
    // What a SkillDamage stat skill of factor 2 does.
    skills().damageMultiplier.Value = 2;
    // The spot is in reach of all three skills: on the ring's radius of 2, inside the shield's
    // range of 3 and inside the worm's damage radius of 5.
    Dummy& dummy = PlaceDummy({0, 1, 2}, 0.6f);
    RunFrames(2);
    Take(*skill);
    RunSeconds(1.0);
    ASSERT_FALSE(dummy.damages.empty());
    EXPECT_FLOAT_EQ(dummy.damages.front(), c.expected);
    // With a single dummy in the scene, the ledger must equal the hits it took times the expected
    // damage: two hits of 2 are booked as 4.
    EXPECT_NEAR(skills().damageLedger.Of(skill->Name()).damage,
                c.expected * static_cast<double>(dummy.damages.size()), 1e-3);
  }
}

}  // namespace
