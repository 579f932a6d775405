#pragma once
// The audio backend: the output device, the audio sources and listener in the scene, one-shots
// and the master volume.
//
// The service starts silent and stays so unless someone asks for a device: tests and headless
// runs never open one. The windowed program calls UseDevice(); a machine without an output
// device then logs one line and plays silently. Silent or not, sources and one-shots keep time
// the same way, so the game sees the same isPlaying() either way.
//
// The mix never goes past kPeakCeiling: every voice counts its clip's peak times its volume
// (a bound on what it can add to either channel), a one-shot that would push the sum over the
// ceiling is played quieter or, when hardly anything is left, not at all, and should sources
// alone go over, everything is turned down together until they stop.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioListener;
class AudioSource;
class Voice;

struct OneShotInfo {
  AudioClipPtr clip;
  glm::vec3 position{0.0f};
  float volume = 1;
};

class AudioService : public EngineService {
 public:
  AudioService();
  ~AudioService() override;
  int order() const override { return service_order::kAudio; }

  // Plays through the system's default output; false (one log line) when there is none, and
  // the service goes on silently. Sources already playing carry on on the new device.
  bool UseDevice();
  void UseSilence();
  bool hasDevice() const { return !device_->IsSilent(); }

  // Applied to everything heard; clamped to [0, 1].
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  // Silences everything without touching the master volume (the player is away).
  void SetMuted(bool muted);
  bool muted() const { return muted_; }
  void SetRolloff(const SpatialRolloff& rolloff);
  const SpatialRolloff& rolloff() const { return rolloff_; }

  // -1 dBFS.
  static constexpr float kPeakCeiling = 0.891f;
  // A one-shot left with less than this share of its volume is not played at all.
  static constexpr float kSmallestShare = 0.15f;
  // At most this many copies of one clip play at once as one-shots.
  static constexpr int kMostCopiesOfAClip = 4;

  // Plays `clip` once, heard from `position`; the voice is released when the clip has played.
  // Quieter or not at all when the mix has no room for it (see above).
  void PlayClipAtPoint(const AudioClipPtr& clip, const glm::vec3& position, float volume = 1);
  // The sum of peak x volume over what plays now, before the master volume.
  float MixLevel() const;
  // The factor everything is turned down by while sources alone would pass the ceiling.
  float mixGain() const { return mixGain_; }
  // Called just before a source starts, so a loud start is turned down from its first sample.
  void MakeRoomFor(float level);
  // The one-shots still playing.
  std::vector<OneShotInfo> PlayingOneShots() const;

  // The listener that hears now, or null.
  AudioListener* listener() const;

  // Called by the components from their enabled / disabled hooks.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Register(AudioListener& listener);
  void Unregister(AudioListener& listener);

  // Sends moved sources and the listener to the device, releases finished one-shots.
  void Render() override;
  void Shutdown() override;

 private:
  void SwitchDevice(std::unique_ptr<AudioDevice> device);
  void SyncPositions();
  void ReleaseFinishedOneShots();
  void PollVoices();
  void SetMixGain(float gain);
  void ApplyDeviceVolume();

  std::unique_ptr<AudioDevice> device_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioListener>> listeners_;  // the last one hears
  std::vector<std::unique_ptr<Voice>> oneShots_;
  float masterVolume_ = 1;
  float mixGain_ = 1;
  bool muted_ = false;
  SpatialRolloff rolloff_;
  uint64_t syncedEpoch_ = 0;
  bool positionsDirty_ = true;
};

// The current engine's audio service, added on first use (silent).
AudioService& Audio();

inline void PlayClipAtPoint(const AudioClipPtr& clip, const glm::vec3& position, float volume = 1) {
  Audio().PlayClipAtPoint(clip, position, volume);
}

}  // namespace engine
