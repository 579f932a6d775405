/*
 * Turns a stage's stored group data into live objects. SpawnLevel makes one root, instantiates and
 * places each group beneath it, and passes it to Configure, which copies the tuning and looks up
 * the unit template in the LevelDB.
 */
#include "stage/Level.h"

#include "engine/core/Engine.h"
#include "stage/LevelDB.h"

std::array<engine::SceneObject*, 1> Level::SpawnLevel(const LevelDB& levelDB) const {
  std::array<engine::SceneObject*, 1> spawned{nullptr};
  if (enemyGroups.empty()) return spawned;
  engine::World& world = engine::CurrentWorld();
  // Every group is configured before any of its hooks runs.
  engine::World::ConstructionScope scope(world);
  engine::SceneObject& root = world.CreateObject("EnemyGroupers");
  // Stored before the loop, so the caller gets the root even if every group is skipped.
  spawned[0] = &root;
  for (const EnemyGroupData& data : enemyGroups) {
    EnemyGroupers::EnemyGroupBehaviour* group = data.grouper.Instantiate(&root.transform());
    if (!group) continue;
    engine::Transform& placed = group->transform();
    placed.SetPosition(data.position);
    placed.SetRotation(data.rotation);
    placed.SetLocalScale(data.scale);
    Configure(*group, data, levelDB);
  }
  return spawned;
}

void Level::Configure(EnemyGroupers::EnemyGroupBehaviour& group, const EnemyGroupData& data,
                      const LevelDB& levelDB) {
  group.enemyCount = data.enemyCount;
  group.spawnDuration = data.spawnDuration;
  group.firstSpawnDelay = data.firstSpawnDelay;
  group.enemyHP = data.enemyHP;
  group.enemyScale = data.enemyScale;
  group.shapeValues = data.shapeValues ? data.shapeValues->Clone() : nullptr;
  group.shape = data.shape;
  group.groupIndex = data.groupIndex;
  group.SetPlayerOffset(data.playerOFfset);
  // An index outside the list, such as 3 with three templates, gives null here, and the group then
  // receives an empty template.
  const engine::Template* unit = levelDB.GetObject(data.enemyIndex);
  group.enemyTemplate = unit ? engine::TemplateOf<Enemy::EnemyBehaviour>(*unit)
                             : engine::TemplateOf<Enemy::EnemyBehaviour>();
}
