#pragma once
// A clip: mono PCM at a sample rate. Clips are immutable values shared by pointer, so a source,
// a one-shot and the device's buffer cache can all hold the same one without copying it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // Samples are nominally in [-1, 1]; the device clamps anything outside on upload. Throws
  // std::invalid_argument for a sample rate that is not positive: that is a programming error.
  static AudioClipPtr FromFloat(std::string name, int sampleRate, std::vector<float> samples);
  static AudioClipPtr FromPcm16(std::string name, int sampleRate, std::span<const int16_t> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int64_t sampleCount() const { return static_cast<int64_t>(samples_.size()); }
  const std::vector<float>& samples() const { return samples_; }
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

}  // namespace engine
