/*
 * Checks how stage data is looked up and turned into scene objects. The lookup tests work on plain
 * values: levels are found by a wrapping index, object templates by a strict one. The spawn tests
 * need a live engine, because SpawnLevel creates objects in its world. There a level's group data
 * goes in with the database that resolves enemy indices, and the resulting holder and its group
 * components are compared with that data field by field.
 */
#include "stage/LevelDB.h"

#include <gtest/gtest.h>

#include <memory>

#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyGroupBehaviour.h"
#include "enemies/Shapes/Circle.h"
#include "engine/core/Engine.h"

namespace {

// The builder does nothing, since these tests compare templates and never look at what they build.
// Two calls with the same name give two different templates.
engine::Template Named(const char* name) {
  return engine::Template(name, [](engine::SceneObject&) {});
}

LevelDB ThreeLevels() {
  LevelDB db;
  for (float duration : {60.0f, 90.0f, 120.0f}) {
    Level level;
    level.duration = duration;
    db.levels.push_back(level);
  }
  return db;
}

TEST(LevelDBTest, GetLevelRepeatsTheStagesPastTheLastAndNeverReadsOutside) {
  const LevelDB db = ThreeLevels();
  const struct {
    int index;
    float duration;
  } cases[] = {{0, 60.0f}, {2, 120.0f}, {3, 60.0f}, {7, 90.0f}, {-1, 120.0f}, {-3, 60.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    ASSERT_NE(db.GetLevel(c.index), nullptr);
    EXPECT_EQ(db.GetLevel(c.index)->Duration(), c.duration);
  }
  EXPECT_EQ(LevelDB{}.GetLevel(0), nullptr);
}

TEST(LevelDBTest, ObjectsAreFoundByIndexAndAddedWhenUnknown) {
  LevelDB db;
  EXPECT_EQ(db.GetObject(0), nullptr);
  const engine::Template walker = Named("walker"), brute = Named("brute");
  EXPECT_EQ(db.ObjectIndex(walker), 0);
  EXPECT_EQ(db.ObjectIndex(brute), 1);
  EXPECT_EQ(db.ObjectIndex(walker), 0) << "a known object is not added twice";
  // A copy of the same template is the same object; another one of the same name is not.
  EXPECT_EQ(db.ObjectIndex(engine::Template(brute)), 1);
  EXPECT_EQ(db.ObjectIndex(Named("walker")), 2);
  ASSERT_NE(db.GetObject(1), nullptr);
  EXPECT_EQ(*db.GetObject(1), brute);
  // Three objects are known by now, at 0 to 2, so 3 is just past the end. Unlike levels, objects
  // do not wrap, and -1 gives null as well.
  EXPECT_EQ(db.GetObject(3), nullptr);
  EXPECT_EQ(db.GetObject(-1), nullptr);
}

class LevelSpawnTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  // Both templates add the component that the spawn code or its result relies on: the group
  // behaviour to configure, and the enemy behaviour that makes the unit usable as an enemy
  // template.
  engine::TemplateOf<EnemyGroupers::EnemyGroupBehaviour> grouper{engine::Template(
      "grouper",
      [](engine::SceneObject& root) { root.AddComponent<EnemyGroupers::EnemyGroupBehaviour>(); })};
  engine::Template unit{
      "unit", [](engine::SceneObject& root) { root.AddComponent<Enemy::EnemyBehaviour>(); }};
};

TEST_F(LevelSpawnTest, ALevelWithoutGroupsSpawnsNothing) {
  const size_t before = engine.world().ObjectCount();
  const auto spawned = Level{}.SpawnLevel(LevelDB{});
  EXPECT_EQ(spawned[0], nullptr);
  // An unchanged object count shows that not even an empty holder was created.
  EXPECT_EQ(engine.world().ObjectCount(), before);
}

TEST_F(LevelSpawnTest, EachGroupIsPlacedUnderOneHolderAndGetsItsValues) {
  LevelDB db;
  // The unit sits at index 1 behind another template, so a spawn that ignored enemyIndex and took
  // the first entry would be noticed.
  db.gameObjects = {Named("other"), unit};
  Level level;
  Level::EnemyGroupData data;
  data.grouper = grouper;
  data.position = {4.0f, 0.0f, -2.0f};
  data.rotation = engine::EulerToQuat({0.0f, 90.0f, 0.0f});
  data.scale = {2.0f, 2.0f, 2.0f};
  data.enemyIndex = 1;
  data.enemyCount = 25;
  data.spawnDuration = 12.0f;
  data.firstSpawnDelay = 3.0f;
  data.enemyHP = 7.0f;
  data.enemyScale = 1.5f;
  data.enemySpeed = 9.0f;
  data.groupIndex = 4;
  data.shape = Level::Shapes::line;
  // The two shapes differ on purpose: the group must receive shape (line), not savedShape.
  data.savedShape = Level::Shapes::rectangle;
  data.shapeValues = std::make_shared<EnemyGroupers::Shapes::Circle>(11.0f);
  data.playerOFfset = {0.0f, 0.0f, 5.0f};
  // Both entries are copies of the same data and so share one shape pointer. That is what gives
  // the later ownership checks their meaning.
  level.enemyGroups = {data, data};
  level.enemyGroups[1].enemyIndex = 9;  // past the objects: no unit template

  const auto spawned = level.SpawnLevel(db);
  ASSERT_NE(spawned[0], nullptr);
  EXPECT_EQ(spawned[0]->name(), "EnemyGroupers");
  const auto groups = spawned[0]->GetComponentsInChildren<EnemyGroupers::EnemyGroupBehaviour>();
  ASSERT_EQ(groups.size(), 2u);
  const EnemyGroupers::EnemyGroupBehaviour& group = *groups[0];
  EXPECT_EQ(group.transform().parent(), &spawned[0]->transform());
  EXPECT_EQ(group.transform().position(), data.position);
  // The angle passes through a quaternion and back, so it is compared with a tolerance, while the
  // values simply handed on are compared exactly.
  EXPECT_NEAR(group.transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(group.transform().localScale(), data.scale);
  EXPECT_EQ(group.enemyCount, 25);
  EXPECT_EQ(group.spawnDuration, 12.0f);
  EXPECT_EQ(group.firstSpawnDelay, 3.0f);
  EXPECT_EQ(group.enemyHP, 7.0f);
  EXPECT_EQ(group.enemyScale, 1.5f);
  EXPECT_EQ(group.groupIndex, 4);
  EXPECT_EQ(group.shape, Level::Shapes::line);
  EXPECT_EQ(group.playerOffset, data.playerOFfset);
  EXPECT_EQ(group.enemySpeed, 0.0f) << "the speed is not handed on";
  EXPECT_EQ(group.enemyTemplate.base(), unit);
  EXPECT_TRUE(groups[1]->enemyTemplate.IsEmpty());
  // Each group owns its own shape.
  ASSERT_NE(group.shapeValues, nullptr);
  EXPECT_NE(group.shapeValues.get(), data.shapeValues.get());
  EXPECT_NE(group.shapeValues.get(), groups[1]->shapeValues.get());
  // The cast succeeds only if the copy kept its concrete type, so a copy reduced to the base shape
  // would fail here, as would one that lost its radius.
  const auto* circle = dynamic_cast<const EnemyGroupers::Shapes::Circle*>(group.shapeValues.get());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->radius, 11.0f);
}

}  // namespace
