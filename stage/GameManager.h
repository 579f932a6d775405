#pragma once
// The stage's global tuning holder: the enemy health multiplier by player level, and the stage
// timer bar that shows the boss's arrival.
//
// The player level comes from playerLevelSource, which content binds to the experience
// manager's level; unbound it answers 0, the first entry of the table.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"

class GameManager : public engine::Component {
 public:
  static GameManager* instance;

  // --- set with the scene ---
  std::vector<float> enemyHPMultiplierByLevel;
  engine::Ref<engine::Slider> timer;

  std::function<int()> playerLevelSource = [] { return 0; };

  // The entry at min(player level, last index); 1 for an empty table (said once).
  float GetEnemyHPMultiplierByLevel();
  // Fills the timer bar from 0 to 1 over `time` seconds.
  engine::RoutineHandle SetTimer(float time);
  void SyncRemote() {}

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  bool reportedEmptyTable_ = false;
};
