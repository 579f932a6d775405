/*
 * Turns the loaded level entries into the stage database the game runs on. BuildLevelDB copies the
 * entries field by field, keeping their order, and StageLevelDB feeds it the data files and enemy
 * templates once and keeps the result.
 */
#include "content/arena/StageLevels.h"

#include <memory>

#include "content/enemies/EnemiesBuilder.h"
#include "enemies/Shapes/Circle.h"

namespace content {

LevelDB BuildLevelDB(const std::vector<LevelEntry>& levels,
                     const engine::TemplateOf<EnemyGroupers::EnemyGroupBehaviour>& grouper,
                     const std::vector<engine::Template>& enemyTemplates) {
  LevelDB db;
  // Groups refer to these by enemyIndex, so the order of the templates must match the one the
  // level data was written for.
  db.gameObjects = enemyTemplates;
  for (const LevelEntry& entry : levels) {
    Level level;
    level.duration = entry.duration;
    level.spawnedPunchBagCount = entry.spawnedPunchBagCount;
    for (const LevelGroupEntry& group : entry.groups) {
      Level::EnemyGroupData data;
      data.grouper = grouper;
      data.position = group.position;
      data.enemyIndex = group.enemyIndex;
      data.enemyCount = group.enemyCount;
      data.spawnDuration = group.spawnDuration;
      data.firstSpawnDelay = group.firstSpawnDelay;
      data.enemyHP = group.enemyHP;
      data.enemyScale = group.enemyScale;
      data.enemySpeed = group.enemySpeed;
      data.groupIndex = group.groupIndex;
      data.shape = Level::Shapes::circle;
      data.savedShape = Level::Shapes::circle;
      // A new Circle per group, so no two groups share shape values.
      data.shapeValues = std::make_shared<EnemyGroupers::Shapes::Circle>(group.radius);
      data.playerOFfset = group.playerOffset;
      level.enemyGroups.push_back(std::move(data));
    }
    db.levels.push_back(std::move(level));
  }
  return db;
}

const LevelDB& StageLevelDB() {
  static const LevelDB db = [] {
    const EnemyDocument document = LoadEnemyDocument();
    std::vector<engine::Template> kinds;
    // The list holds plain templates, so the typed ones are reduced to their base, in the same
    // order.
    for (const auto& unit : MakeEnemyTemplates(document)) kinds.push_back(unit.base());
    return BuildLevelDB(LoadLevels(), MakeGroupTemplate(document.group), kinds);
  }();
  return db;
}

}  // namespace content
