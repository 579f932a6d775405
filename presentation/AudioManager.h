#pragma once
// Plays the game's named sounds and its background music. Each Sound gets its own audio
// source on the manager's object when the manager is created; names are looked up in table
// order, first match wins, and a missing name only logs a warning.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AudioManager : public engine::Component {
 public:
  struct Sound {
    engine::AudioSource* source = nullptr;  // made for it when the manager is created
    float volume = 1;
    std::string name;
    bool isFadingOut = false;
    bool isFadingIn = false;
    engine::AudioClipPtr clip;
    bool loop = false;
    float pitch = 1;
  };

  static AudioManager* instance;

  explicit AudioManager(std::vector<Sound> sounds = {}) : sounds(std::move(sounds)) {}

  std::vector<Sound> sounds;
  float volume = 1;
  std::string currentBackground;

  // Plays from the start; the pitch is targetPitch (or the sound's own) times a random
  // factor in [1 - randomizePitch, 1 + randomizePitch].
  void Play(std::string_view name, float randomizePitch = 0,
            std::optional<float> targetPitch = std::nullopt);
  void Stop(std::string_view name);
  void FadeIn(std::string_view name);
  void FadeOut(std::string_view name);
  // isDefault picks "backgroundMusic1" or "backgroundMusic2" at random; otherwise plays `name`.
  void setBackgroundSound(bool isDefault, std::string_view name = {});
  // Re-reads the stored volumes and applies them to every source: the music's own to the
  // background music, the sound volume to everything else.
  void ChangeVolume();
  static constexpr std::string_view kMusicPrefix = "backgroundMusic";
  static bool IsMusic(const Sound& sound);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  Sound* Find(std::string_view name);
  engine::Routine FadeInEnum(size_t index);
  engine::Routine FadeOutEnum(size_t index);
};
