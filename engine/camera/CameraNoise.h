#pragma once
// A smooth camera shake: on each of six channels (position x, y, z; pitch, yaw, roll) a sum
// of three sines at incommensurate rates with phases drawn from a seed, so it never visibly
// repeats yet is the same for the same seed every run.
//
// amplitudeGain scales the profile's amplitudes (0 = still); frequencyGain scales how fast the
// noise runs. The noise has its own clock advanced by scaled time x frequencyGain, so changing
// the frequency changes the pace without jumping to another part of the pattern.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class CameraNoise {
 public:
  static constexpr uint32_t kDefaultSeed = 0x5eed;

  explicit CameraNoise(uint32_t seed = kDefaultSeed) { Reseed(seed); }

  float amplitudeGain = 0.0f;
  float frequencyGain = 1.0f;
  // The profile, at gain 1: position offsets in world units along the camera's own axes, and
  // rotation offsets in degrees (pitch, yaw, roll).
  glm::vec3 positionAmplitude{0.1f, 0.1f, 0.05f};
  glm::vec3 rotationAmplitude{0.5f, 0.5f, 0.25f};
  float frequency = 1.0f;  // cycles per second of the slowest sine, at gain 1

  void Reseed(uint32_t seed);
  uint32_t seed() const { return seed_; }
  void Advance(float deltaTime) { time_ += static_cast<double>(deltaTime) * frequencyGain; }
  double noiseTime() const { return time_; }

  // The offsets at the noise's current time (zero at amplitude gain 0).
  glm::vec3 PositionOffset() const;
  glm::vec3 RotationOffset() const;

 private:
  static constexpr int kChannels = 6;
  static constexpr int kOctaves = 3;
  // In [-1, 1].
  float Channel(int channel) const;

  struct Wave {
    float rate;   // cycles per second at frequency 1
    float phase;  // radians
  };
  std::array<std::array<Wave, kOctaves>, kChannels> waves_{};
  uint32_t seed_ = kDefaultSeed;
  double time_ = 0.0;
};

}  // namespace engine
