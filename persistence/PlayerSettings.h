#pragma once
// The player's own settings beyond the stage flow's volume and vibration switch: the music's
// volume, screen shake and damage numbers. Kept in the save store beside the other settings;
// a value from a damaged or edited save reads back as something the pause panel can show.
// The effects' volume is the stage flow's sound volume (SaveLoadManager::GetSoundVolume).
#include <string_view>

namespace PlayerSettings {

inline constexpr std::string_view kMusicVolumeKey = "musicVolume";
inline constexpr std::string_view kScreenShakeKey = "screenShake";
inline constexpr std::string_view kDamageNumbersKey = "damageNumbers";

// 0..1, default 1.
float GetMusicVolume();
void SetMusicVolume(float volume);
// Default on.
bool GetScreenShake();
void SetScreenShake(bool on);
// Default on.
bool GetDamageNumbers();
void SetDamageNumbers(bool on);

}  // namespace PlayerSettings
