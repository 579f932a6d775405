#include "engine/camera/CameraNoise.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Octave rates and weights: the weights sum to 1, so a channel stays within [-1, 1].
constexpr std::array<float, 3> kOctaveRates = {1.0f, 2.131f, 4.377f};
constexpr std::array<float, 3> kOctaveWeights = {0.55f, 0.3f, 0.15f};

}  // namespace

void CameraNoise::Reseed(uint32_t seed) {
  seed_ = seed;
  time_ = 0.0;
  // Its own generator: a shake must never move the game's random draws.
  RandomGenerator random(seed);
  for (auto& channel : waves_) {
    // Each channel runs a little faster or slower than the others so the axes never sync.
    const float channelRate = random.Range(0.8f, 1.25f);
    for (int octave = 0; octave < kOctaves; ++octave) {
      channel[static_cast<size_t>(octave)] = {
          kOctaveRates[static_cast<size_t>(octave)] * channelRate,
          random.Range(0.0f, 2.0f * std::numbers::pi_v<float>)};
    }
  }
}

float CameraNoise::Channel(int channel) const {
  double sum = 0.0;
  for (int octave = 0; octave < kOctaves; ++octave) {
    const Wave& wave = waves_[static_cast<size_t>(channel)][static_cast<size_t>(octave)];
    const double angle = 2.0 * std::numbers::pi * wave.rate * frequency * time_ + wave.phase;
    sum += kOctaveWeights[static_cast<size_t>(octave)] * std::sin(angle);
  }
  return static_cast<float>(sum);
}

glm::vec3 CameraNoise::PositionOffset() const {
  if (amplitudeGain == 0.0f) return glm::vec3(0.0f);
  return positionAmplitude * amplitudeGain * glm::vec3(Channel(0), Channel(1), Channel(2));
}

glm::vec3 CameraNoise::RotationOffset() const {
  if (amplitudeGain == 0.0f) return glm::vec3(0.0f);
  return rotationAmplitude * amplitudeGain * glm::vec3(Channel(3), Channel(4), Channel(5));
}

}  // namespace engine
