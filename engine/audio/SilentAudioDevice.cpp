/*
 * Accepts each call and does nothing. Handing out voice 0 and answering nullopt from IsPlaying
 * makes Voice fall back on its own clock, and IsSilent() keeps Voice from asking deferred clips
 * for their samples, so a silent run still times its sounds.
 */
#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

class SilentAudioDevice final : public AudioDevice {
 public:
  bool IsSilent() const override { return true; }
  VoiceHandle CreateVoice() override { return 0; }
  void DestroyVoice(VoiceHandle) override {}
  void SetClip(VoiceHandle, const AudioClipPtr&) override {}
  void Apply(VoiceHandle, const VoiceSettings&) override {}
  void Play(VoiceHandle, double) override {}
  void Stop(VoiceHandle) override {}
  std::optional<bool> IsPlaying(VoiceHandle) const override { return std::nullopt; }
  void SetListener(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}
  void SetMasterVolume(float) override {}
  void SetRolloff(const SpatialRolloff&) override {}
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSilentAudioDevice() {
  return std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
