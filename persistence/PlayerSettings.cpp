/*
 * Reads and writes the player's settings straight through the current save store, keeping no copy
 * here. Switches are stored as 1 or 0, and a missing one reads as on.
 */
#include "persistence/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/store/KeyValueStore.h"
#include "persistence/SaveLoadManager.h"

namespace PlayerSettings {
namespace {

bool GetSwitch(std::string_view key) {
  return SaveLoadManager::Store().GetInt(key, 1) != 0;
}

void SetSwitch(std::string_view key, bool on) {
  SaveLoadManager::Store().SetInt(key, on ? 1 : 0);
}

}  // namespace

float GetMusicVolume() {
  const float stored = SaveLoadManager::Store().GetFloat(kMusicVolumeKey, 1.0f);
  // std::clamp passes NaN through, so non-finite values are caught first and become full volume; a
  // stored -0.5 reads as 0 and 3 as 1.
  return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f;
}

void SetMusicVolume(float volume) {
  SaveLoadManager::Store().SetFloat(kMusicVolumeKey, std::clamp(volume, 0.0f, 1.0f));
}

bool GetScreenShake() {
  return GetSwitch(kScreenShakeKey);
}

void SetScreenShake(bool on) {
  SetSwitch(kScreenShakeKey, on);
}

bool GetDamageNumbers() {
  return GetSwitch(kDamageNumbersKey);
}

void SetDamageNumbers(bool on) {
  SetSwitch(kDamageNumbersKey, on);
}

}  // namespace PlayerSettings
