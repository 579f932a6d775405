#pragma once
// One stage of the stage database: its enemy groups as placed in the stage's scene, its length
// and its punch-bag count. The running game builds its groups from the built-in tuning
// documents instead (EnemySerializer); this form serves the scene tools.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "enemies/EnemyGroupBehaviour.h"
#include "enemies/Shapes/Shape.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

class LevelDB;

class Level {
 public:
  using Shapes = EnemyGroupers::EnemyGroupBehaviour::Shapes;

  // One group as placed in the scene.
  struct EnemyGroupData {
    engine::TemplateOf<EnemyGroupers::EnemyGroupBehaviour> grouper;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    // Into LevelDB::gameObjects.
    int32_t enemyIndex = 0;
    int32_t enemyCount = 0;
    float spawnDuration = 0;
    float firstSpawnDelay = 0;
    float enemyHP = 0;
    float enemyScale = 1;
    float enemySpeed = 0;
    int32_t groupIndex = 0;
    Shapes shape = Shapes::circle;
    Shapes savedShape = Shapes::circle;
    // Each spawned group gets its own copy.
    std::shared_ptr<const EnemyGroupers::Shapes::Shape> shapeValues;
    glm::vec3 playerOFfset{0.0f};
  };

  std::vector<EnemyGroupData> enemyGroups;
  float duration = 0;
  int32_t spawnedPunchBagCount = 0;

  float Duration() const { return duration; }

  // Builds the groups under one new object named "EnemyGroupers" and answers it as the single
  // element; with no groups the element is null and nothing is made. enemySpeed and
  // savedShape are not handed to the groups. A group whose template lacks its
  // EnemyGroupBehaviour is dropped by the template (with its log line).
  std::array<engine::SceneObject*, 1> SpawnLevel(const LevelDB& levelDB) const;

 private:
  static void Configure(EnemyGroupers::EnemyGroupBehaviour& group, const EnemyGroupData& data,
                        const LevelDB& levelDB);
};
