/*
 * Checks the stage database against the stage scenes: one level per stage, each with a positive
 * duration and a known object for every enemy group. It then spawns the first level for real and
 * looks through the scene objects that come out.
 */
#include "content/arena/StageLevels.h"

#include <gtest/gtest.h>

#include "content/stage/StageScene.h"
#include "enemies/EnemyGroupBehaviour.h"
#include "engine/core/Engine.h"
#include "stage/Level.h"
#include "stage/LevelDB.h"

namespace {

TEST(StageLevelsTest, TheStageDatabaseSpawnsEveryStagesGroupsWithTheirEnemyKinds) {
  engine::Engine engine;
  const LevelDB& db = content::StageLevelDB();
  ASSERT_EQ(db.LevelCount(), content::StageSceneCount());
  for (int index = 0; index < db.LevelCount(); ++index) {
    SCOPED_TRACE(index);
    const Level& level = *db.GetLevel(index);
    EXPECT_GT(level.Duration(), 0.0f);
    for (const auto& group : level.enemyGroups) EXPECT_NE(db.GetObject(group.enemyIndex), nullptr);
  }
  // An engine has to exist by now, as spawning makes scene objects. The first spawned root must
  // hold one group behaviour per listed group, each with an enemy template set.
  const auto spawned = db.GetLevel(0)->SpawnLevel(db);
  ASSERT_NE(spawned[0], nullptr);
  const auto groups = spawned[0]->GetComponentsInChildren<EnemyGroupers::EnemyGroupBehaviour>();
  EXPECT_EQ(groups.size(), db.GetLevel(0)->enemyGroups.size());
  for (const auto* group : groups) EXPECT_FALSE(group->enemyTemplate.IsEmpty());
}

}  // namespace
