/*
 * Keeps the live handler in a static pointer and, when asked, plays a random clip where it stands.
 */
#include "player/PunchSoundHandler.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Transform.h"
#include "foundations/Helpers/ArrayExtensions.h"
#include "presentation/AudioManager.h"

PunchSoundHandler* PunchSoundHandler::Instance = nullptr;

void PunchSoundHandler::OnCreated() {
  Instance = this;
}

void PunchSoundHandler::OnDestroyed() {
  // A newer handler may already hold the pointer, and must keep it.
  if (Instance == this) Instance = nullptr;
}

void PunchSoundHandler::PlayPunch() {
  const engine::AudioClipPtr clip = Tarn::Helpers::ArrayExtensions::GetRandomElement(audioSources);
  if (!clip) return;
  // Multiplier 0.8 at sound volume 0.5 gives 0.4.
  const float soundVolume = AudioManager::instance ? AudioManager::instance->volume : 1.0f;
  engine::PlayClipAtPoint(clip, transform().position(), volumeMultiplier * soundVolume);
}
