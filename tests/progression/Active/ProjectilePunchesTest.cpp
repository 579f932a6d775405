/*
 * Launches a straight punch and a bouncing punch at dummies and checks when a hit lands and how
 * often. Cool-downs, speeds and lifetimes are chosen so that each check falls at a known stage of
 * a flight, which means changing one number can move a check into another stage. The ricochet
 * tests need two templates, one for the first punch and one for its bounces.
 */
#include <gtest/gtest.h>

#include "progression/Active/RicochetPunch.h"
#include "progression/Active/StraightProjectilePunches.h"
#include "tests/progression/ActiveSkillTestScene.h"

namespace {

using ActiveSkillTest::BareProjectile;
using ActiveSkillTest::Dummy;
using ActiveSkillTest::PlaceDummy;
using ActiveSkillTest::SkillOf;

class ProjectilePunchesTest : public ActiveSkillTest::ActiveSkillSceneTest {};

TEST_F(ProjectilePunchesTest, AStraightPunchHurtsItsTargetWhenItsFlightEndsUnlessTheTargetIsDead) {
  struct Case {
    const char* what;
    bool targetDiesFirst;
    std::size_t hits;
  } cases[] = {{"the target walked away", false, 1}, {"the target died meanwhile", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Skills::StraightProjectilePunchesLevel row;
    row.count = 1;
    row.damage = 3;
    row.coolDown = 100;
    row.checkRange = 10;
    row.lifeTime = 0.5f;
    row.speed = 1;  // far too slow to reach it
    auto skill = SkillOf<Skills::StraightProjectilePunches>(std::vector{row});
    skill->projectileTemplate = BareProjectile("glove");
    OpenWith(skill);
    Dummy& target = PlaceDummy({6, 0, 0});
    RunFrames(2);
    Take(*skill);
    // The punch must have picked its target before the dummy is moved or marked dead, so these
    // frames come first.
    RunFrames(2);
    // Out of the punch's path and out of reach of its hit sphere.
    target.transform().SetPosition({0, 0, 9});
    target.dead = c.targetDiesFirst;
    // This outlasts the 0.5 s flight. At speed 1 the punch covers about half a unit, so the hit
    // comes from the flight ending and not from contact.
    RunSeconds(0.7);
    ASSERT_EQ(target.damages.size(), c.hits);
    if (c.hits > 0) {
      EXPECT_FLOAT_EQ(target.damages[0], 3);
    }
  }
}

Skills::RicochetPunchLevel RicochetRow() {
  Skills::RicochetPunchLevel row;
  row.damage = 1;
  row.coolDown = 100;
  row.damageRange = 0.3f;
  row.projectileRange = 20;
  row.ricochetRange = 20;
  row.projectileCount = 1;
  row.ricochetCount = 6;
  row.projectileSpeed = 10;
  row.ricochetSpeed = 10;
  row.projectileLifeTime = 2;
  row.stunDuration = 0.5f;
  return row;
}

TEST_F(ProjectilePunchesTest, AChainNeverHitsAnEnemyTwiceUntilTheNextLaunch) {
  Skills::RicochetPunchLevel row = RicochetRow();
  row.coolDown = 3;
  auto skill = SkillOf<Skills::RicochetPunch>(std::vector{row});
  skill->punchTemplate = BareProjectile("punch");
  skill->ricochetTemplate = BareProjectile("bounce");
  OpenWith(skill);
  // Only the first stands where the punch flies; six bounces find just the other two.
  Dummy& first = PlaceDummy({3, 1, 0}, 0.4f);
  // Taking the nearest enemy each time, the chain flies about 3 + 5 + 6 = 14 units, or 1.4 s at
  // speed 10. It is over before the check at 2.5 s and the next launch at 3 s.
  Dummy& second = PlaceDummy({3, 1, 5}, 0.4f);
  Dummy& third = PlaceDummy({-3, 1, 5}, 0.4f);
  RunFrames(2);
  Take(*skill);
  RunSeconds(2.5);
  for (Dummy* dummy : {&first, &second, &third}) {
    EXPECT_EQ(dummy->damages.size(), 1u);
    EXPECT_EQ(dummy->stuns.size(), 1u);
  }
  // The next launch clears the record for every punch of the skill.
  RunSeconds(2.0);
  EXPECT_EQ(first.damages.size(), 2u);
}

TEST_F(ProjectilePunchesTest, APunchThatExpiresWithoutAHitBouncesFromWhereItEnded) {
  Skills::RicochetPunchLevel row = RicochetRow();
  row.projectileSpeed = 5;
  row.projectileLifeTime = 0.4f;  // ends 2 along the way to the enemy, 6 away
  // Slow enough that the bounce is still close to its starting point when its position is read a
  // frame later.
  row.ricochetSpeed = 0.5f;
  auto skill = SkillOf<Skills::RicochetPunch>(std::vector{row});
  skill->punchTemplate = BareProjectile("punch");
  skill->ricochetTemplate = BareProjectile("bounce");
  OpenWith(skill);
  Dummy& enemy = PlaceDummy({6, 1, 0}, 0.4f);
  RunFrames(2);
  Take(*skill);
  ASSERT_TRUE(RunUntil([&] { return !skill->ricochetPool.list().empty(); }, 1.0));
  RunFrames(1);
  const glm::vec3 bounce = skill->ricochetPool.list().front().value->transform().position();
  EXPECT_NEAR(bounce.x, 2.0f, 0.2f);
  EXPECT_TRUE(enemy.damages.empty());
  // At 0.5 units a second the bounce covers only about 1.1 of the 4 units left to the enemy, so
  // the single hit and stun do not depend on reaching it.
  RunSeconds(2.2);
  EXPECT_EQ(enemy.damages.size(), 1u);
  EXPECT_EQ(enemy.stuns.size(), 1u);
}

}  // namespace
