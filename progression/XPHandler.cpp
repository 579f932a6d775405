/*
 * Turns collected gems into experience, levels and skill offers. AddXP adds the scaled amount and
 * tries one level-up; OnFrame keeps trying, so a backlog held back by levelUpGap is worked off one
 * level at a time. The bar and the saved progress are brought up to date after either. Gems come
 * from the pools that OnCreated builds, so it has to run before anything is spawned, including the
 * starting gems of OnStarted.
 */
#include "progression/XPHandler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundations/AsyncOperands/UIExtensions.h"
#include "persistence/RemoteHelper.h"
#include "persistence/SaveLoadManager.h"
#include "player/MovementHandler.h"
#include "player/PlayerBehaviour.h"
#include "progression/SkillsHandler.h"

XPHandler* XPHandler::instance = nullptr;

void XPHandler::OnCreated() {
  instance = this;
  if (neededXPs.empty()) {
    // Without a threshold no level could ever be gained; one of 1 keeps the run playable.
    engine::Log::Error("XPHandler: neededXPs is empty; every level now needs 1 experience");
    neededXPs = {1.0f};
  }
  for (XPUnit& unit : xpUnits) unit.pool = Tarn::Helpers::Pool<Currency3D>(unit.xpHolder);
  UpdateSlider();
}

void XPHandler::OnStarted() {
  SpawnStartingGems();
}

void XPHandler::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

float XPHandler::NeededXP() const {
  const int last = static_cast<int>(neededXPs.size()) - 1;
  // With thresholds {5, 10}, levels 0 and 1 need 5 and 10, and level 7 needs 10 again. The clamp
  // relies on a table with at least one entry, which OnCreated provides.
  return neededXPs[static_cast<std::size_t>(std::clamp(playerLevel, 0, last))];
}

XPHandler::XPUnit* XPHandler::UnitFor(float amount) {
  if (xpUnits.empty()) return nullptr;
  // The first fit wins, so the order of xpUnits matters: with sizes 1, 5, 20 an amount of 3 takes
  // the 5 gem, but with 20 listed first it would take that one.
  const auto fits = std::find_if(xpUnits.begin(), xpUnits.end(),
                                 [amount](const XPUnit& unit) { return unit.maxXP >= amount; });
  return fits != xpUnits.end() ? &*fits : &xpUnits.front();
}

void XPHandler::SpawnXP(float amount, glm::vec3 pos) {
  XPUnit* unit = UnitFor(amount);
  Currency3D* gem = unit ? unit->pool.GetAvailableObject() : nullptr;
  if (!gem) {
    engine::Log::Warning("XPHandler: no gem template to carry " + std::to_string(amount) +
                         " experience");
    return;
  }
  gem->transform().SetPosition(pos);
  gem->SetValue(amount);
  gem->OnSpawn();
}

void XPHandler::AddXP(float amount) {
  playerXP += xpMultiplier.Get() * amount;
  TryLevelUp();
  UpdateSlider();
  Save();
}

bool XPHandler::TryLevelUp() {
  const float need = NeededXP();
  if (playerXP < need) return false;
  const double now = engine::Time().time();
  if (now - lastLevelUpTime < levelUpGap) return false;
  lastLevelUpTime = now;
  // The surplus carries over: 12 experience against a need of 5 leaves 7. `need` was read before
  // the level rises, because NeededXP depends on playerLevel.
  playerXP -= need;
  playerLevel += 1;
  if (levelUpFX) levelUpFX->Play();
  if (Skills::SkillsHandler::instance) Skills::SkillsHandler::instance->SetSkillSelectUI();
  return true;
}

void XPHandler::OnFrame() {
  if (!TryLevelUp()) return;
  UpdateSlider();
  Save();
}

void XPHandler::UpdateSlider() {
  // A threshold of 0 shows a full bar instead of dividing by zero. The ratio can pass 1 while a
  // backlog waits for the gap. The label counts from 1, so level 0 reads "1".
  const float need = NeededXP();
  if (xpSlider)
    AsyncOperands::AsyncValue(*xpSlider, need > 0 ? playerXP / need : 1.0f, kSliderSeconds);
  if (levelText) levelText->text = std::to_string(playerLevel + 1);
}

float XPHandler::MagnetSpeedMultiplier(float distance) {
  if (distance <= 0) return kMaxMagnetSpeed;
  // Falls off with distance between the two limits: 2 units away gives 0.5, anything within 1 unit
  // gives 1, and beyond about 3.3 units it stays at 0.3.
  return std::clamp(1.0f / distance, kMinMagnetSpeed, kMaxMagnetSpeed);
}

void XPHandler::CollectAllXPs() {
  PlayerBehaviour* player = PlayerBehaviour::instance;
  if (!player) {
    engine::Log::Warning("XPHandler: no player to pull the gems to");
    return;
  }
  const glm::vec3 target = PlayerPosition();
  for (XPUnit& unit : xpUnits) {
    for (const engine::Ref<Currency3D>& gem : unit.pool) {
      if (!gem || !gem->IsLying()) continue;
      const glm::vec3 offset = gem->transform().position() - target;
      const float distance = std::hypot(offset.x, offset.z);
      gem->SetDisabled();
      player->Collect3DCurrency(*gem, MagnetSpeedMultiplier(distance));
    }
  }
}

void XPHandler::Save() const {
  SaveLoadManager::SetPlayerXP(playerXP);
  SaveLoadManager::SetPlayerLevel(playerLevel);
}

// Fills only the two fields; the bar and the label follow at the next UpdateSlider.
void XPHandler::Load() {
  playerXP = SaveLoadManager::GetPlayerXP();
  playerLevel = SaveLoadManager::GetPlayerLevel();
}

float XPHandler::StartGemAmount() const {
  if (spawnCount <= 0) return 0;
  // Divided as floats, so 10 experience over 4 gems gives 2.5 each and no remainder is lost.
  return static_cast<float>(RemoteHelper::GetInstance().GetStartXPAmount()) /
         static_cast<float>(spawnCount);
}

void XPHandler::SpawnStartingGems() {
  const float each = StartGemAmount();
  const glm::vec3 centre = PlayerPosition();
  for (int i = 0; i < spawnCount; ++i) {
    const float angle = glm::radians(engine::Random::Range(0.0f, 360.0f));
    const glm::vec3 direction{std::sin(angle), 0.0f, std::cos(angle)};
    const glm::vec2 scatter = engine::Random::insideUnitCircle() * spawnRandomRange;
    // Each gem lands on a ring around the player, then shifts within a small disc: a spawnRange of
    // 5 and a spawnRandomRange of 1 put it 4 to 6 units away.
    SpawnXP(each, centre + direction * spawnRange + glm::vec3(scatter.x, 0.0f, scatter.y));
  }
}

glm::vec3 XPHandler::PlayerPosition() const {
  if (MovementHandler::instance) return MovementHandler::instance->PlayerPosition();
  return glm::vec3(0.0f);
}
