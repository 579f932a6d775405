/*
 * Checks where fire and freeze grenades land and what they do on landing, in the shared skill
 * scene. A test builds a skill from a one-row level table, arms it with a bare projectile and
 * simple flight curves, opens the scene with it, places dummies and takes the skill. It then steps
 * time to just before or after the landing, about half a second after the throw, and reads the
 * pool and the dummies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "progression/Active/FireGrenade.h"
#include "progression/Active/FreezeGrenade.h"
#include "tests/progression/ActiveSkillTestScene.h"

namespace {

using ActiveSkillTest::BareProjectile;
using ActiveSkillTest::Dummy;
using ActiveSkillTest::PlaceDummy;
using ActiveSkillTest::SkillOf;

class GrenadeSkillsTest : public ActiveSkillTest::ActiveSkillSceneTest {
 protected:
  template <class T>
  void Arm(T& skill) {
    skill.grenadeTemplate = BareProjectile("grenade");
    // The height starts at 0, peaks at 2 halfway and returns to 0, so a grenade ends its flight at
    // ground level.
    skill.yCurve = engine::Curve({{0, 0, 0, 8}, {0.5f, 2, 0, 0}, {1, 0, -8, 0}});
    skill.zCurve = engine::Curve::Linear(0, 0, 1, 1);
  }
  template <class T>
  static std::vector<glm::vec3> Landings(const T& skill) {
    std::vector<glm::vec3> points;
    // Both the pool's lists are read, so a grenade counts whether it is in use or available again.
    // Positions are those of the moment, so call this only after the flights have ended.
    for (const auto& item : skill.projectilePool.list())
      points.push_back(item.value->transform().position());
    for (const auto& item : skill.projectilePool.availableList())
      points.push_back(item.value->transform().position());
    return points;
  }
};

Skills::FireGrenadeLevel FireRow() {
  Skills::FireGrenadeLevel row;
  row.count = 3;
  // Far longer than a test runs, so a single volley is thrown and the number of landings equals
  // count.
  row.coolDown = 100;
  row.flySpeed = 2;
  row.checkRange = 4;
  row.damage = 1;
  row.burnArea = 1;
  row.damageImpulseDelay = 1;
  row.burnDuration = 3;
  return row;
}

Skills::FreezeGrenadeLevel FreezeRow() {
  Skills::FreezeGrenadeLevel row;
  row.count = 3;
  row.coolDown = 100;
  row.flySpeed = 2;
  row.checkRange = 4;
  row.freezeArea = 1.5f;
  row.freezeTime = 2;
  row.freezeMultiplier = 0.1f;
  return row;
}

TEST_F(GrenadeSkillsTest, WithNoEnemyNearFireLandsOnTheCircleAndFreezeInsideTheDisc) {
  auto fire = SkillOf<Skills::FireGrenade>(std::vector{FireRow()});
  Arm(*fire);
  auto freeze = SkillOf<Skills::FreezeGrenade>(std::vector{FreezeRow()});
  Arm(*freeze);
  OpenWith(std::vector<std::shared_ptr<Skills::Skill>>{fire, freeze});
  Take(*fire);
  Take(*freeze);
  RunSeconds(0.7);
  const auto fireLandings = Landings(*fire);
  ASSERT_EQ(fireLandings.size(), 3u);
  for (const glm::vec3 at : fireLandings) {
    // Fire grenades without a target land exactly at checkRange from the origin.
    EXPECT_NEAR(glm::length(glm::vec2(at.x, at.z)), 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
  }
  const auto freezeLandings = Landings(*freeze);
  ASSERT_EQ(freezeLandings.size(), 3u);
  // Freeze grenades may land anywhere up to the same distance. One clearly inside is enough to
  // show that they are not placed on the circle as well.
  bool anyInside = false;
  for (const glm::vec3 at : freezeLandings) {
    const float distance = glm::length(glm::vec2(at.x, at.z));
    EXPECT_LE(distance, 4.0f + 1e-3f);
    anyInside = anyInside || distance < 3.9f;
  }
  EXPECT_TRUE(anyInside);
}

TEST_F(GrenadeSkillsTest, WithTwoEnemiesFoundTheThirdGrenadeLandsOnItsFallbackPoint) {
  auto fire = SkillOf<Skills::FireGrenade>(std::vector{FireRow()});
  Arm(*fire);
  OpenWith(fire);
  PlaceDummy({1, 0, 1}, 0.3f);
  PlaceDummy({-1, 0, 2}, 0.3f);
  RunFrames(2);
  Take(*fire);
  RunSeconds(0.7);
  int onEnemies = 0;
  int onCircle = 0;
  // The enemies stand about 1.41 and 2.24 from the origin, so a landing on one of them cannot be
  // mistaken for a fallback point at distance 4.
  for (const glm::vec3 at : Landings(*fire)) {
    if (glm::length(at - glm::vec3(1, 0, 1)) < 1e-3f ||
        glm::length(at - glm::vec3(-1, 0, 2)) < 1e-3f) {
      ++onEnemies;
    } else if (std::abs(glm::length(glm::vec2(at.x, at.z)) - 4.0f) < 1e-3f) {
      ++onCircle;
    }
  }
  EXPECT_EQ(onEnemies, 2);
  EXPECT_EQ(onCircle, 1);
}

TEST_F(GrenadeSkillsTest, ABurnOfThreeSecondsWithOneSecondPulsesHitsThreeTimesAndEndsAtThree) {
  Skills::FireGrenadeLevel row = FireRow();
  row.count = 1;
  row.burnArea = 2;
  auto fire = SkillOf<Skills::FireGrenade>(std::vector{row});
  Arm(*fire);
  OpenWith(fire);
  Dummy& dummy = PlaceDummy({2, 0, 0}, 0.3f);
  RunFrames(2);
  Take(*fire);
  RunSeconds(0.55);  // landed: the first pulse
  EXPECT_EQ(dummy.damages.size(), 1u);
  // The pulses come on landing and one and two seconds later, at about 0.5, 1.5 and 2.5 s. At 2.75
  // s all three have hit while the burn is still running.
  RunSeconds(2.2);
  EXPECT_EQ(dummy.damages.size(), 3u);
  ASSERT_EQ(fire->projectilePool.list().size(), 1u);
  const Skills::SkillProjectile& grenade = *fire->projectilePool.list().front().value;
  EXPECT_FALSE(grenade.isExplosionEnded);
  // This reaches 3.65 s, just past the end of the burn at about 3.5 s. A pulse due at that same
  // moment must not hit, so the count stays at three.
  RunSeconds(0.9);  // 3 s after landing
  EXPECT_TRUE(grenade.isExplosionEnded);
  RunSeconds(2);
  EXPECT_EQ(dummy.damages.size(), 3u);
}

TEST_F(GrenadeSkillsTest, AFreezeGrenadeFreezesAtMostTenEnemiesAtOnceOnLanding) {
  Skills::FreezeGrenadeLevel row = FreezeRow();
  row.count = 1;
  auto freeze = SkillOf<Skills::FreezeGrenade>(std::vector{row});
  Arm(*freeze);
  OpenWith(freeze);
  std::vector<Dummy*> crowd;
  // The fifteen dummies stand between x = 2.0 and 2.7. Whichever one is the target, the rest are
  // within the freeze area of 1.5, so only the limit can keep the number down to ten.
  for (int i = 0; i < 15; ++i) crowd.push_back(&PlaceDummy({2.0f + 0.05f * i, 0, 0}, 0.3f));
  RunFrames(2);
  Take(*freeze);
  // Still in flight at 0.45 s, so nobody may be frozen yet; the next 0.15 s include the landing.
  RunSeconds(0.45);
  for (Dummy* dummy : crowd) EXPECT_TRUE(dummy->freezes.empty());
  RunSeconds(0.15);
  int frozen = 0;
  for (Dummy* dummy : crowd) frozen += static_cast<int>(dummy->freezes.size());
  EXPECT_EQ(frozen, 10);
}

}  // namespace
