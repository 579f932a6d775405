#include "enemies/EnemySerializer.h"

#include <algorithm>
#include <exception>
#include <string>

#include "enemies/EnemyBehaviour.h"
#include "engine/core/Log.h"
#include "persistence/RemoteHelper.h"
#include "persistence/SaveLoadManager.h"

namespace EnemyGroupers {

EnemySerializer* EnemySerializer::instance = nullptr;

namespace {

template <class T>
const T* ClampedEntry(const std::vector<T>& entries, int32_t index) {
  if (entries.empty()) return nullptr;
  const auto last = static_cast<int32_t>(entries.size()) - 1;
  return &entries[static_cast<size_t>(std::clamp(index, 0, last))];
}

}  // namespace

void EnemySerializer::OnCreated() {
  // A new stage has no units yet; the last stage's units went with its scene without dying, so
  // the count would otherwise start where that stage left it and hold back reinforcements.
  Enemy::EnemyBehaviour::AliveEnemyCount = 0;
  instance = this;
}

void EnemySerializer::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

// Built before the first frame rather than at creation, so that the boss's builder, which runs
// after this one, has filled `bosses` and `syncBoss`.
void EnemySerializer::OnStarted() {
  BuildStage();
}

std::vector<EnemyGroupData> EnemySerializer::GetEnemyRemote(int32_t level) const {
  return RemoteHelper::GetInstance().GetEnemyGroupData(level);
}

BossData EnemySerializer::GetBossRemote(int32_t level) const {
  return RemoteHelper::GetInstance().GetBossData(level);
}

void EnemySerializer::BuildStage() {
  if (built_) return;
  built_ = true;
  EnemyGroupBehaviour::groupIndexCounter = 0;
  const int32_t stage = SaveLoadManager::GetFakeLevel();
  std::vector<EnemyGroupData> records;
  BossData bossRecord;
  // Both documents are read before anything is made, so a bad one leaves an empty stage rather
  // than half of one.
  try {
    records = GetEnemyRemote(stage);
    // The boss documents count stages from 0, the group documents from 1.
    bossRecord = GetBossRemote(stage - 1);
  } catch (const std::exception& error) {
    FailBuild(error.what());
    return;
  }
  BuildGroups(records);
  BuildBoss(bossRecord);
}

void EnemySerializer::BuildGroups(const std::vector<EnemyGroupData>& records) {
  if (records.empty()) return;
  if (groupTemplate.IsEmpty() || enemies.empty()) {
    engine::Log::Error("enemy serializer: no group template or no enemy templates; no groups");
    return;
  }
  for (size_t i = 0; i < records.size(); ++i) {
    EnemyGroupBehaviour* group = groupTemplate.Instantiate(&transform());
    if (!group) return;
    const auto* unitTemplate = ClampedEntry(enemies, records[i].enemyIndex);
    group->SetData(records[i], *unitTemplate, static_cast<int32_t>(i));
    groups_.emplace_back(group);
  }
}

void EnemySerializer::BuildBoss(const BossData& record) {
  const engine::Template* bossTemplate = ClampedEntry(bosses, record.bossIndex);
  if (!bossTemplate || bossTemplate->IsEmpty()) return;
  engine::SceneObject& copy = bossTemplate->Instantiate(&transform());
  boss_ = &copy;
  if (syncBoss) syncBoss(copy, record);
}

void EnemySerializer::FailBuild(const std::string& message) {
  buildError_ = "the stage's enemies could not be built: " + message;
  engine::Log::Error(buildError_);
  if (onBuildError) onBuildError(buildError_);
}

}  // namespace EnemyGroupers
