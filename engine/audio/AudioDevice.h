#pragma once
// The output behind the audio service: voices it can start and stop, and one listener. The
// silent device does nothing and cannot tell whether anything plays, so the service's own
// playback clock answers instead; the OpenAL device plays through the sound card.
//
// Positions and directions are in the game's world axes (x right, y up, z forward).
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

struct VoiceSettings {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  // A spatial voice is heard from `position`; any other as if it were at the listener.
  bool spatial = false;
  glm::vec3 position{0.0f};
};

// How a spatial voice fades with distance: full volume up to `referenceDistance`, then inverse
// distance, no further fade past `maxDistance`.
struct SpatialRolloff {
  float referenceDistance = 15;
  float maxDistance = 500;
};

class AudioDevice {
 public:
  using VoiceHandle = uint32_t;  // 0: no voice (the device ran out); every call ignores it
  virtual ~AudioDevice() = default;

  virtual bool IsSilent() const = 0;
  virtual VoiceHandle CreateVoice() = 0;
  virtual void DestroyVoice(VoiceHandle voice) = 0;
  // Stops the voice when it was playing.
  virtual void SetClip(VoiceHandle voice, const AudioClipPtr& clip) = 0;
  virtual void Apply(VoiceHandle voice, const VoiceSettings& settings) = 0;
  virtual void Play(VoiceHandle voice, double offsetSeconds) = 0;
  virtual void Stop(VoiceHandle voice) = 0;
  // Nothing when the device cannot tell.
  virtual std::optional<bool> IsPlaying(VoiceHandle voice) const = 0;
  virtual void SetListener(const glm::vec3& position, const glm::vec3& forward,
                           const glm::vec3& up) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual void SetRolloff(const SpatialRolloff& rolloff) = 0;
};

std::unique_ptr<AudioDevice> MakeSilentAudioDevice();
// The system's default output through OpenAL Soft, or null when none can be opened (the reason
// goes to the log in one line).
std::unique_ptr<AudioDevice> OpenOpenAlDevice();

}  // namespace engine
