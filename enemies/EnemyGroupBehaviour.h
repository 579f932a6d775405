#pragma once
// One group of a stage's enemies: a pool of units of one kind, released one by one over its
// spawn duration at the points of its shape around the player, skipping the zones of the sides
// its data does not allow.
//
// Groups are numbered from 0. groupIndexCounter is the index of the first group not yet wiped
// out: a group starts when its delay has passed or as soon as every group before it is wiped
// out, and the latest wiped-out group sends single reinforcements into an empty arena until a
// later group is wiped out or the boss arrives.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "enemies/EnemyBehaviour.h"
#include "enemies/Shapes/Shape.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "foundations/Helpers/Pool.h"
#include "persistence/TuningRecords.h"

namespace EnemyGroupers {

class EnemyGroupBehaviour : public engine::Component {
 public:
  enum class Shapes : int32_t { circle = 0, rectangle = 1, line = 2 };
  using SpawnSides = EnemyGroupers::SpawnSides;

  // A forbidden zone relative to the group's centre.
  struct SpawnGap {
    Shapes shapes = Shapes::circle;
    float length = 0;      // radius of a circle zone
    glm::vec3 size{0.0f};  // half-extents on x and z of a rectangle or line zone
    glm::vec3 pos{0.0f};   // centre of the zone
  };

  static int32_t groupIndexCounter;

  // Configured by SetData.
  engine::TemplateOf<Enemy::EnemyBehaviour> enemyTemplate;
  int32_t enemyCount = 0;
  int32_t posCount = 0;
  float spawnDuration = 0;
  float firstSpawnDelay = 0;
  float enemyHP = 0;
  float enemyScale = 1;
  int32_t groupIndex = 0;
  float enemySpeed = 0;
  float enemyDamage = 0;
  float enemyRewardUpperBound = 0;
  float enemyRewardLowerBound = 0;
  float enemyRewardPossibility = 0;

  // Set by the group's template.
  std::unique_ptr<::EnemyGroupers::Shapes::Shape> shapeValues;
  Shapes shape = Shapes::circle;
  SpawnSides spawnSide{};  // SetData ORs the allowed sides in
  // One zone per side in bit order: left, right, top, bottom.
  std::array<SpawnGap, 4> spawnSideGaps{};
  std::vector<SpawnGap> spawnGaps;  // the zones in force; SetData appends the refused sides'
  glm::vec3 playerOffset{0.0f};

  Tarn::Helpers::Pool<Enemy::EnemyBehaviour> enemyPool;
  bool isFinished = false;
  std::vector<engine::Ref<Enemy::EnemyBehaviour>> spawnedEnemies;

  void SetData(const EnemyGroupData& data, engine::TemplateOf<Enemy::EnemyBehaviour> unitTemplate,
               int32_t index);
  bool IsInForbiddenArea(const glm::vec3& pos) const;
  // Releases one unit at pos + the player's position + playerOffset.
  Enemy::EnemyBehaviour* SpawnEnemy(int32_t index, const glm::vec3& pos);
  // The boss has arrived: a group still waiting or releasing stops and removes every unit it
  // made; a group that has released all of its units leaves them alive.
  void Kill();
  // Released everything, and every released unit is gone or dead.
  bool AllDead() const;

  glm::vec3 PlayerOffset() const;
  void SetPlayerOffset(const glm::vec3& offset) { playerOffset = offset; }

 protected:
  // The group's routine starts before its first frame, after SetData configured it.
  void OnStarted() override;

 private:
  engine::Routine GroupEnum();
};

}  // namespace EnemyGroupers
