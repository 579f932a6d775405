#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  if (sampleRate_ <= 0) {
    throw std::invalid_argument("audio clip \"" + name_ + "\": sample rate must be positive");
  }
}

AudioClipPtr AudioClip::FromFloat(std::string name, int sampleRate, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

AudioClipPtr AudioClip::FromPcm16(std::string name, int sampleRate,
                                  std::span<const int16_t> samples) {
  std::vector<float> converted;
  converted.reserve(samples.size());
  for (int16_t sample : samples) converted.push_back(static_cast<float>(sample) / 32768.0f);
  return FromFloat(std::move(name), sampleRate, std::move(converted));
}

}  // namespace engine
