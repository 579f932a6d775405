// Enemy groups: forbidden side zones, the start rule, the wiped-out counter, reinforcements,
// Kill, and where and how a released unit is placed and rewarded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "enemies/Boss/BossBehaviour.h"
#include "enemies/Shapes/Circle.h"
#include "tests/enemies/EnemyTestScene.h"

namespace EnemyTest {
namespace {

using Enemy::EnemyBehaviour;
using EnemyGroupers::EnemyGroupBehaviour;
using EnemyGroupers::EnemyGroupData;
using EnemyGroupers::SpawnSides;

// Count and duration together set the release pace: Record(10, 10, 0) lets out one unit a second,
// so three are out after 2.5 s. Fields not set here keep the defaults of EnemyGroupData; a test
// that needs sides, rewards or another scale changes them on the returned copy.
EnemyGroupData Record(int count, float duration, float delay) {
  EnemyGroupData data;
  data.enemyCount = count;
  data.spawnDuration = duration;
  data.firstSpawnDelay = delay;
  data.enemyHP = 1;
  data.enemyScale = 1;
  data.enemyDamage = 1;
  data.enemySpeed = 0.01f;
  return data;
}

// The radius of 10 leaves room for rings at 3, 6 and 9 with 6, 12 and 18 points. Ring(20)
// therefore fills every slot, Ring(40) has more slots than points, and Ring(0) gives an empty
// table.
std::unique_ptr<EnemyGroupers::Shapes::Circle> Ring(int count) {
  auto circle = std::make_unique<EnemyGroupers::Shapes::Circle>(10.0f);
  circle->posCount = count;
  circle->enemyPlacementAngle = 60;
  circle->enemyPlacementDistance = 3;
  return circle;
}

// Side zones as a group template sets them: a box on each side of the centre.
void SetSideZones(EnemyGroupBehaviour& group) {
  using Zone = EnemyGroupBehaviour::SpawnGap;
  const auto box = EnemyGroupBehaviour::Shapes::rectangle;
  // The order is left, right, top, bottom, and SetData picks zones by side, so swapping entries
  // would forbid the wrong side. The first vector holds half sizes: 7 around x = -15 covers -22 to
  // -8.
  group.spawnSideGaps = {Zone{box, 0, {7, 0, 20}, {-15, 0, 0}},
                         Zone{box, 0, {7, 0, 20}, {15, 0, 0}}, Zone{box, 0, {20, 0, 7}, {0, 0, 15}},
                         Zone{box, 0, {20, 0, 7}, {0, 0, -15}}};
}

class EnemyGroupTest : public EnemySceneTest {
 protected:
  // The shape has to be in place before SetData, which fills the shape's point table. The returned
  // reference stays valid after the caller's block ends, because the scene object belongs to the
  // world.
  EnemyGroupBehaviour& MakeGroup(const EnemyGroupData& data, int index,
                                 std::unique_ptr<EnemyGroupers::Shapes::Shape> shape = Ring(20)) {
    engine::SceneObject& object = engine::CreateObject("group " + std::to_string(index));
    auto& group = object.AddComponent<EnemyGroupBehaviour>();
    group.shapeValues = std::move(shape);
    group.SetData(data, UnitTemplate(), index);
    return group;
  }
  // Adds the units in use to those waiting in the pool, so a unit still counts after its death and
  // a reused one counts once. The sum tells how many units the group has made, not how many are
  // alive.
  static int Released(const EnemyGroupBehaviour& group) {
    return static_cast<int>(group.enemyPool.list().size() + group.enemyPool.availableList().size());
  }
  // Kills whatever the group has out at this moment. The group reacts to the deaths only while
  // frames run, so callers run some before they look at the counter or at new units.
  static void WipeOut(EnemyGroupBehaviour& group) {
    for (const auto& unit : group.enemyPool) {
      // Skipping empty entries and dead units lets a test call this again and again without
      // killing a unit twice.
      if (unit && !unit->IsDead()) unit->Die(false);
    }
  }
};

// Allowing top and right leaves left and bottom forbidden. SetData copies those two zones into
// spawnGaps and computes the points in the same call, so no frame has to run before the checks.
TEST_F(EnemyGroupTest, SidesNotAllowedBecomeForbiddenZonesThatSkipSpawnPoints) {
  engine::SceneObject& object = engine::CreateObject("group");
  auto& group = object.AddComponent<EnemyGroupBehaviour>();
  SetSideZones(group);
  group.shapeValues = Ring(40);
  EnemyGroupData data = Record(1, 1, 0);
  data.spawnSides = {SpawnSides::top, SpawnSides::right};
  group.SetData(data, UnitTemplate(), 0);

  ASSERT_EQ(group.spawnGaps.size(), 2u);
  EXPECT_EQ(group.spawnGaps[0].pos, glm::vec3(-15, 0, 0)) << "left";
  EXPECT_EQ(group.spawnGaps[1].pos, glm::vec3(0, 0, -15)) << "bottom";
  // x = -12 is 3 away from the zone's centre at -15, within the half size of 7. The height of 7
  // does not matter although the box's y size is 0: boxes are tested on x and z only.
  EXPECT_TRUE(group.IsInForbiddenArea({-12, 7, 3}));
  // -8 is exactly 7 from -15, and a point on the edge counts as outside.
  EXPECT_FALSE(group.IsInForbiddenArea({-8, 0, 3})) << "the zone's box is open";
  // This point lies in the right-hand zone, which was dropped because that side is allowed.
  EXPECT_FALSE(group.IsInForbiddenArea({12, 0, 3}));

  // Only ring 3 (distance 9, 20 degrees apart) reaches into the two zones (x < -8, z < -8): at
  // 160, 180, 200 and at 260, 280 degrees. Those are skipped and the next points move up, so
  // 31 slots are filled and the last 9 stay at the centre.
  const auto& poses = group.shapeValues->poses;
  ASSERT_EQ(poses.size(), 40u);
  // The rings hold 6 + 12 + 18 = 36 points; less the 5 forbidden ones that makes 31.
  for (size_t i = 0; i < 31; ++i) {
    EXPECT_FALSE(group.IsInForbiddenArea(poses[i])) << i;
    // The nearest ring is at 3, so 2.9 allows for rounding and still tells a ring point from an
    // unused slot at the centre.
    EXPECT_GT(glm::length(poses[i]), 2.9f) << i;
  }
  for (size_t i = 31; i < 40; ++i) EXPECT_EQ(poses[i], glm::vec3(0.0f)) << i;
}

// The zone has radius 2 around x = 3. At 4.9 the distance is 1.9 and the point is forbidden; at
// 5.0 it is exactly 2 and the point is allowed. Unlike a box, a circle zone measures height too,
// so a point 2.5 above its centre is outside.
TEST_F(EnemyGroupTest, ACircleZoneForbidsPointsCloserThanItsLength) {
  engine::SceneObject& object = engine::CreateObject("group");
  auto& group = object.AddComponent<EnemyGroupBehaviour>();
  group.spawnGaps.push_back({EnemyGroupBehaviour::Shapes::circle, 2.0f, {}, {3, 0, 0}});
  EXPECT_TRUE(group.IsInForbiddenArea({4.9f, 0, 0}));
  EXPECT_FALSE(group.IsInForbiddenArea({5.0f, 0, 0}));
  EXPECT_FALSE(group.IsInForbiddenArea({3, 2.5f, 0})) << "all three axes count";
}

// The two halves show the two ways in: the first gives group 1 a delay of 60 s and wipes out group
// 0, the second never touches group 0 and lets a delay of 0.5 s run out.
TEST_F(EnemyGroupTest, ALaterGroupStartsAtItsDelayOrAsSoonAsEveryEarlierGroupIsWipedOut) {
  {
    EnemyGroupBehaviour& first = MakeGroup(Record(2, 0.2f, 0), 0);
    EnemyGroupBehaviour& second = MakeGroup(Record(2, 0.2f, 60), 1);
    ui().StartLevel();
    RunSeconds(0.1);
    EXPECT_EQ(Released(first), 1) << "group 0 starts at once";
    EXPECT_EQ(Released(second), 0);
    // Gives the second unit time to come out, so that WipeOut reaches the whole group.
    RunSeconds(0.3);
    WipeOut(first);
    RunFrames(3);
    EXPECT_EQ(EnemyGroupBehaviour::groupIndexCounter, 1);
    EXPECT_GE(Released(second), 1) << "long before its delay";
  }
  {
    // The first half left the counter at 1, and the new pair is numbered from 0 again. The level
    // is already running, so StartLevel is not called a second time.
    EnemyGroupBehaviour::groupIndexCounter = 0;
    EnemyGroupBehaviour& first = MakeGroup(Record(1, 0.1f, 0), 0);
    EnemyGroupBehaviour& second = MakeGroup(Record(1, 0.1f, 0.5f), 1);
    // 0.4 s is short of the 0.5 s delay and the next 0.2 s pass it. Group 0's unit is alive
    // throughout, so only the delay can have started group 1.
    RunSeconds(0.4);
    EXPECT_EQ(Released(first), 1);
    EXPECT_EQ(Released(second), 0);
    RunSeconds(0.2);
    EXPECT_EQ(Released(second), 1) << "its delay has passed";
  }
}

// The counter names the group whose end is awaited. Group 1 dies first and changes nothing; group
// 0's end then moves the counter from 0 to 1, where it stays.
TEST_F(EnemyGroupTest, TheCounterAdvancesOncePerWipedOutGroupInGroupOrderOnly) {
  EnemyGroupBehaviour& first = MakeGroup(Record(1, 0.1f, 0), 0);
  EnemyGroupBehaviour& second = MakeGroup(Record(1, 0.1f, 0), 1);
  EnemyGroupBehaviour& third = MakeGroup(Record(1, 0.1f, 60), 2);
  ui().StartLevel();
  RunSeconds(0.3);
  WipeOut(second);
  RunSeconds(0.2);
  EXPECT_EQ(EnemyGroupBehaviour::groupIndexCounter, 0) << "group 0 is still counted";
  WipeOut(first);
  RunSeconds(0.2);
  EXPECT_EQ(EnemyGroupBehaviour::groupIndexCounter, 1);
  // Wiping out group 0 again, with any units it has sent since, must not advance the counter a
  // second time.
  for (int i = 0; i < 3; ++i) {
    WipeOut(first);
    RunSeconds(0.3);
  }
  EXPECT_EQ(EnemyGroupBehaviour::groupIndexCounter, 1)
      << "group 1 was wiped out out of turn: the counter stays";
  EXPECT_EQ(Released(third), 0) << "so group 2 waits for its own delay";
}

// AliveEnemyCount is shared by all units, so the bystander, which belongs to no group, is enough
// to hold reinforcements back. Its death brings the count to 0 and lets one in; the next has to
// wait until that one is dead.
TEST_F(EnemyGroupTest, ReinforcementsComeOneAtATimeAndOnlyIntoAnEmptyArena) {
  EnemyGroupBehaviour& group = MakeGroup(Record(2, 0.2f, 0), 0);
  ui().StartLevel();
  RunSeconds(0.4);
  EnemyBehaviour& bystander = ArmedUnit({-30, 0, -30}, 100);
  WipeOut(group);
  RunSeconds(0.5);
  EXPECT_EQ(EnemyBehaviour::AliveEnemyCount, 1) << "another unit still stands";
  bystander.Die(true);
  RunSeconds(0.3);
  EXPECT_EQ(EnemyBehaviour::AliveEnemyCount, 1);
  RunSeconds(0.5);
  EXPECT_EQ(EnemyBehaviour::AliveEnemyCount, 1) << "no second one while the first lives";
  // Numbers run on from the group's size: with a count of 2 the first reinforcement is number 2
  // and the next number 3.
  EXPECT_NE(engine::CurrentWorld().FindObject("Enemy 2"), nullptr) << "numbered after the group";
  WipeOut(group);
  RunSeconds(0.3);
  EXPECT_EQ(EnemyBehaviour::AliveEnemyCount, 1);
  EXPECT_NE(engine::CurrentWorld().FindObject("Enemy 3"), nullptr);
}

TEST_F(EnemyGroupTest, ReinforcementsEndForGoodOnceTheBossIsActive) {
  EnemyGroupBehaviour& group = MakeGroup(Record(1, 0.1f, 0), 0);
  ui().StartLevel();
  RunSeconds(0.3);
  // Set before the wipe-out, so that the flag is already up when the arena becomes empty.
  Enemy::Boss::BossBehaviour::IsBossActive = true;
  WipeOut(group);
  RunSeconds(0.5);
  EXPECT_EQ(EnemyBehaviour::AliveEnemyCount, 0);
  // Lowering the flag tells a routine that has ended from one that is only paused. It also
  // restores a static value that the fixture does not reset for the next test.
  Enemy::Boss::BossBehaviour::IsBossActive = false;
  RunSeconds(0.5);
  EXPECT_EQ(EnemyBehaviour::AliveEnemyCount, 0) << "the reinforcement routine has ended";
}

// One group releases a unit each second and has 3 of 10 out after 2.5 s; the other is done with
// both of its units. Kill takes the 3 away and sets that group's count to 0, but leaves the
// finished group's units and count alone, so 5 alive become 2.
TEST_F(EnemyGroupTest, KillStopsARunningReleaseAndRemovesItsUnitsButSparesAReleasedGroup) {
  EnemyGroupBehaviour& releasing = MakeGroup(Record(10, 10, 0), 0);
  EnemyGroupBehaviour& released = MakeGroup(Record(2, 0.2f, 0), 1);
  ui().StartLevel();
  RunSeconds(2.5);
  ASSERT_EQ(Released(releasing), 3);
  ASSERT_TRUE(released.isFinished);
  EXPECT_EQ(EnemyBehaviour::AliveEnemyCount, 5);
  releasing.Kill();
  released.Kill();
  EXPECT_TRUE(releasing.isFinished);
  EXPECT_EQ(releasing.enemyCount, 0);
  EXPECT_EQ(EnemyBehaviour::AliveEnemyCount, 2) << "the released group's units stay";
  RunSeconds(3);
  EXPECT_EQ(Released(releasing), 3) << "nothing more is released";
  EXPECT_EQ(released.enemyCount, 2);
}

// The level is not started, so the only unit is the one the test asks for. Its place is the player
// plus playerOffset plus the given point: (3, 0, 0) + (0, 0, 5) + (1, 0, 1) = (4, 0, 6).
TEST_F(EnemyGroupTest, AReleasedUnitIsPlacedAroundThePlayerNamedScaledAndNumbered) {
  EnemyGroupData data = Record(1, 1, 0);
  data.enemyScale = 1.5f;
  EnemyGroupBehaviour& group = MakeGroup(data, 0, Ring(0));
  group.playerOffset = {0, 0, 5};
  RunFrames(1);
  player().transform().SetPosition({3, 0, 0});
  ASSERT_TRUE(group.shapeValues->poses.empty());
  EnemyBehaviour* unit = group.SpawnEnemy(7, {1, 0, 1});
  ASSERT_NE(unit, nullptr);
  EXPECT_LT(glm::distance(unit->transform().position(), glm::vec3(4, 0, 6)), 0.01f);
  EXPECT_EQ(unit->sceneObject().name(), "Enemy 7");
  EXPECT_EQ(unit->ID(), 7);
  EXPECT_EQ(unit->transform().localScale(), glm::vec3(1.5f));
  EXPECT_EQ(unit->transform().parent(), &group.transform());
  // PlayerOffset() is worked out from the group's and the player's positions and has nothing to do
  // with the playerOffset field set above.
  EXPECT_EQ(group.PlayerOffset(), group.transform().position() - glm::vec3(3, 0, 0));
}

// With no points to choose from, the place is (-5, 0, 5) + (2, 0, 0) = (-3, 0, 5). spawnedEnemies
// has its full size of 3 from the start, though only slot 0 is filled after this one frame.
TEST_F(EnemyGroupTest, AnEmptyShapeReleasesEveryUnitAtThePlayerPlusTheOffset) {
  EnemyGroupBehaviour& group = MakeGroup(Record(3, 0.3f, 0), 0, Ring(0));
  group.playerOffset = {2, 0, 0};
  player().transform().SetPosition({-5, 0, 5});
  ui().StartLevel();
  RunSeconds(0.02);
  ASSERT_EQ(group.spawnedEnemies.size(), 3u);
  ASSERT_TRUE(group.spawnedEnemies[0]);
  EXPECT_LT(glm::distance(group.spawnedEnemies[0]->transform().position(), glm::vec3(-3, 0, 5)),
            0.6f);
}

TEST_F(EnemyGroupTest, AboutNineInTenUnitsCarryARewardBetweenTheBoundsInEitherOrder) {
  EnemyGroupData data = Record(1, 1, 0);
  // The bounds are swapped on purpose: the reward must still fall between 3 and 8.
  data.enemyRewardUpperBound = 3;
  data.enemyRewardLowerBound = 8;
  data.enemyRewardPossibility = 0.9f;
  EnemyGroupBehaviour& group = MakeGroup(data, 0);
  RunFrames(1);
  int rewarded = 0;
  const int draws = 1000;
  for (int i = 0; i < draws; ++i) {
    EnemyBehaviour* unit = group.SpawnEnemy(i, {});
    ASSERT_NE(unit, nullptr);
    if (unit->xpReward > 0) {
      ++rewarded;
      EXPECT_GE(unit->xpReward, 3.0f);
      EXPECT_LE(unit->xpReward, 8.0f);
    }
    // The next release reuses this unit, so clearing the reward keeps an old value from being
    // counted as a new draw. It also leaves Die with a reward of 0.
    unit->xpReward = 0;
    unit->Die(true);
  }
  // 1000 draws at 0.9 give 900 on average with a standard deviation of about 9.5, so a margin of
  // 45 rarely fails by chance.
  EXPECT_NEAR(rewarded, 900, 45);
  EXPECT_EQ(Released(group), 1) << "one unit, reused";
}

}  // namespace
}  // namespace EnemyTest
