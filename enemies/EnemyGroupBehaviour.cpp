/*
 * Carries one enemy group from its tuning record to its last reinforcement. SetData has to come
 * before OnStarted: it copies the record, collects the forbidden zones and has the shape compute
 * its points with those zones as a filter. GroupEnum then runs the group's whole life, releasing
 * units through SpawnEnemy and waiting on AllDead. Groups affect each other through the static
 * groupIndexCounter, while Kill reaches the running routine only through enemyCount and
 * isFinished.
 */
#include "enemies/EnemyGroupBehaviour.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "enemies/Boss/BossBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundations/Helpers/ArrayExtensions.h"
#include "player/MovementHandler.h"
#include "player/PlayerPosition.h"
#include "stage/InGameUI.h"

namespace EnemyGroupers {

int32_t EnemyGroupBehaviour::groupIndexCounter = 0;

namespace {

float Now() {
  return static_cast<float>(engine::Time().time());
}

bool BossIsActive() {
  return Enemy::Boss::BossBehaviour::IsBossActive;
}

// Both tests are strict, so a point on the edge is outside. A circle measures distance in all
// three axes; the other shapes ignore height. A centre x of 5 with size.x 3 covers x between 2 and
// 8.
bool ZoneContains(const EnemyGroupBehaviour::SpawnGap& gap, const glm::vec3& pos) {
  switch (gap.shapes) {
    case EnemyGroupBehaviour::Shapes::circle:
      return gap.length > glm::distance(pos, gap.pos);
    case EnemyGroupBehaviour::Shapes::rectangle:
    case EnemyGroupBehaviour::Shapes::line:
      return std::abs(pos.x - gap.pos.x) < gap.size.x && std::abs(pos.z - gap.pos.z) < gap.size.z;
  }
  return false;
}

}  // namespace

// Meant for one call per group: sides are ORed in and zones appended, so a second call would keep
// those of the first.
void EnemyGroupBehaviour::SetData(const EnemyGroupData& data,
                                  engine::TemplateOf<Enemy::EnemyBehaviour> unitTemplate,
                                  int32_t index) {
  enemyCount = data.enemyCount;
  spawnDuration = data.spawnDuration;
  firstSpawnDelay = data.firstSpawnDelay;
  enemyHP = data.enemyHP;
  enemyScale = data.enemyScale;
  enemyDamage = data.enemyDamage;
  enemyRewardUpperBound = data.enemyRewardUpperBound;
  enemyRewardLowerBound = data.enemyRewardLowerBound;
  enemyRewardPossibility = data.enemyRewardPossibility;
  enemySpeed = data.enemySpeed;
  enemyTemplate = std::move(unitTemplate);
  groupIndex = index;

  for (SpawnSides side : data.spawnSides) spawnSide |= side;
  // Bit k of spawnSide belongs to zone k. With bits 0 and 2 set (left and top), zones 1 and 3
  // (right and bottom) become forbidden.
  for (size_t k = 0; k < spawnSideGaps.size(); ++k) {
    const auto bit = static_cast<SpawnSides>(1 << k);
    if ((spawnSide & bit) != bit) spawnGaps.push_back(spawnSideGaps[k]);
  }
  if (!shapeValues) {
    engine::Log::Error("enemy group " + std::to_string(index) +
                       " has no spawn shape; its units appear at the player");
    return;
  }
  shapeValues->CalculatePoses([this](const glm::vec3& pos) { return IsInForbiddenArea(pos); });
}

bool EnemyGroupBehaviour::IsInForbiddenArea(const glm::vec3& pos) const {
  for (const SpawnGap& gap : spawnGaps) {
    if (ZoneContains(gap, pos)) return true;
  }
  return false;
}

Enemy::EnemyBehaviour* EnemyGroupBehaviour::SpawnEnemy(int32_t index, const glm::vec3& pos) {
  Enemy::EnemyBehaviour* unit = enemyPool.GetAvailableObject();
  if (!unit) return nullptr;
  engine::Transform& body = unit->transform();
  body.SetParent(&transform());
  // The player's position is added at release, so the shape's points follow the player.
  body.SetPosition(pos + CurrentPlayerPosition() + playerOffset);
  unit->sceneObject().SetName("Enemy " + std::to_string(index));
  body.SetLocalScale(glm::vec3(enemyScale));
  unit->SetID(index);

  float reward = 0;
  // One draw decides whether there is a reward, a second its size: bounds 2 and 6 with a draw of
  // 0.5 give 4. A reward of 0 makes the unit drop no experience.
  if (engine::Random::value() < enemyRewardPossibility) {
    reward = enemyRewardLowerBound +
             (enemyRewardUpperBound - enemyRewardLowerBound) * engine::Random::value();
  }
  // Comes last because SetEnemy switches the object on, by which time its place, scale and ID are
  // set.
  unit->SetEnemy(enemyHP, reward, enemyDamage, enemySpeed);
  return unit;
}

void EnemyGroupBehaviour::Kill() {
  if (isFinished) return;
  // The release loop in GroupEnum reads enemyCount on each pass, so zero stops it at its next
  // wake-up.
  enemyCount = 0;
  for (const engine::Ref<Enemy::EnemyBehaviour>& unit : enemyPool) {
    if (unit) unit->Die(true);
  }
  isFinished = true;
}

bool EnemyGroupBehaviour::AllDead() const {
  if (!isFinished) return false;
  // An empty slot, left by a failed spawn, counts as dead.
  for (const engine::Ref<Enemy::EnemyBehaviour>& unit : spawnedEnemies) {
    if (unit && !unit->IsDead()) return false;
  }
  return true;
}

glm::vec3 EnemyGroupBehaviour::PlayerOffset() const {
  return transform().position() - CurrentPlayerPosition();
}

void EnemyGroupBehaviour::OnStarted() {
  StartRoutine(GroupEnum());
}

engine::Routine EnemyGroupBehaviour::GroupEnum() {
  enemyPool = Tarn::Helpers::Pool<Enemy::EnemyBehaviour>(enemyTemplate);
  co_await engine::WaitUntil([] { return InGameUI::IsStageActive(); });

  isFinished = false;
  const float endTime = Now() + firstSpawnDelay;
  // The counter starts at 0, so group 0 passes at once whatever its delay.
  co_await engine::WaitUntil(
      [this, endTime] { return Now() >= endTime || groupIndexCounter >= groupIndex; });

  const std::vector<glm::vec3> poses = shapeValues ? shapeValues->poses : std::vector<glm::vec3>{};
  spawnedEnemies.assign(static_cast<size_t>(std::max(enemyCount, 0)), {});
  // A group with no units releases nothing; its reinforcements then come one a frame.
  const float timeDiff = enemyCount > 0 ? spawnDuration / static_cast<float>(enemyCount) : 0.0f;
  for (int32_t i = 0; i < enemyCount && static_cast<size_t>(i) < spawnedEnemies.size(); ++i) {
    spawnedEnemies[static_cast<size_t>(i)] =
        SpawnEnemy(i, Tarn::Helpers::ArrayExtensions::GetRandomElement(poses));
    co_await engine::WaitSeconds{timeDiff};
  }

  isFinished = true;
  co_await engine::WaitUntil([this] { return AllDead(); });

  if (groupIndexCounter == groupIndex) groupIndexCounter += 1;
  // Reinforcements continue the numbering: after units 0 to 9 the next is 10. They are not added
  // to spawnedEnemies.
  int32_t counter = enemyCount;
  while (groupIndexCounter == groupIndex + 1 && !BossIsActive()) {
    // This count spans all groups, so a living unit of another group also holds reinforcements
    // back.
    if (Enemy::EnemyBehaviour::AliveEnemyCount != 0) {
      co_await engine::NextFrame{};
      continue;
    }
    SpawnEnemy(counter, Tarn::Helpers::ArrayExtensions::GetRandomElement(poses));
    counter += 1;
    co_await engine::WaitSeconds{timeDiff};
    co_await engine::NextFrame{};
  }
}

}  // namespace EnemyGroupers
