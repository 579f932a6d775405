#pragma once
// Plays the punch sound: one of a few clips at random, once, from the handler's position, as
// loud as the game's sound volume allows.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class PunchSoundHandler : public engine::Component {
 public:
  static PunchSoundHandler* Instance;

  // --- set with the scene ---
  std::vector<engine::AudioClipPtr> audioSources;
  float volumeMultiplier = 1.0f;

  void PlayPunch();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
};
