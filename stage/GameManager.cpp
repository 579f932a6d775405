/*
 * Looks up the enemy health multiplier for the player's level and runs the stage timer bar, with a
 * fixed answer when the table or the slider is missing.
 */
#include "stage/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundations/AsyncOperands/UIExtensions.h"

GameManager* GameManager::instance = nullptr;

void GameManager::OnCreated() {
  instance = this;
}

void GameManager::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

float GameManager::GetEnemyHPMultiplierByLevel() {
  if (enemyHPMultiplierByLevel.empty()) {
    // Every enemy asks when it is set up; one line is enough to spot the missing table.
    if (!reportedEmptyTable_) {
      engine::Log::Warning("enemyHPMultiplierByLevel is empty; enemies keep their base health");
      reportedEmptyTable_ = true;
    }
    return 1.0f;
  }
  const int last = static_cast<int>(enemyHPMultiplierByLevel.size()) - 1;
  const int level = playerLevelSource ? playerLevelSource() : 0;
  // Clamped at both ends: with three entries, level 7 reads index 2 and level -1 reads index 0.
  return enemyHPMultiplierByLevel[static_cast<size_t>(std::clamp(level, 0, last))];
}

engine::RoutineHandle GameManager::SetTimer(float time) {
  if (!timer) return {};
  // Empties the bar first, so a repeated call starts from 0 again.
  timer->SetValue(0);
  return AsyncOperands::AsyncValue(*timer, 1, time);
}
