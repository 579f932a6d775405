/*
 * Holds a clip's samples, either given at construction or made on demand by a function. A null
 * pending_ marks the first kind, which the accessors test for before anything else. For the
 * second, Prepare starts the making once, ready and peak look without waiting, and samples starts
 * it if needed and waits for the result.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Loudest absolute value, capped at 1; an empty clip gives 0.
float PeakOf(const std::vector<float>& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return std::min(peak, 1.0f);
}

void CheckRate(const std::string& name, int sampleRate) {
  if (sampleRate <= 0) {
    throw std::invalid_argument("audio clip \"" + name + "\": sample rate must be positive");
  }
}

}  // namespace

// Members initialise in the order the class declares them, not the order written here.
// sampleCount_ must come before samples_, as it reads the size before the move, and peak_ after
// it.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(static_cast<int64_t>(samples.size())),
      samples_(std::move(samples)),
      peak_(PeakOf(samples_)) {
  CheckRate(name_, sampleRate_);
}

AudioClip::AudioClip(std::string name, int sampleRate, int64_t sampleCount,
                     std::function<std::vector<float>()> make, std::optional<float> knownPeak)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(std::max<int64_t>(0, sampleCount)),
      knownPeak_(knownPeak),
      pending_(std::make_unique<Pending>()) {
  CheckRate(name_, sampleRate_);
  pending_->make = [make = std::move(make), count = sampleCount_] {
    Made made{.samples = make()};
    // Cuts or pads with silence to the promised count: with 4 promised and 3 made, one 0 is added.
    // The peak is taken afterwards, so samples cut off do not count towards it.
    made.samples.resize(static_cast<size_t>(count), 0.0f);
    made.peak = PeakOf(made.samples);
    return made;
  };
}

AudioClipPtr AudioClip::FromFloat(std::string name, int sampleRate, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

AudioClipPtr AudioClip::FromPcm16(std::string name, int sampleRate,
                                  std::span<const int16_t> samples) {
  std::vector<float> converted;
  converted.reserve(samples.size());
  // -32768 becomes exactly -1 and 32767 just under 1.
  for (int16_t sample : samples) converted.push_back(static_cast<float>(sample) / 32768.0f);
  return FromFloat(std::move(name), sampleRate, std::move(converted));
}

AudioClipPtr AudioClip::Deferred(std::string name, int sampleRate, int64_t sampleCount,
                                 std::function<std::vector<float>()> make,
                                 std::optional<float> knownPeak) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, sampleCount,
                                           std::move(make), knownPeak);
}

void AudioClip::Prepare() const {
  if (!pending_) return;
  // Simultaneous callers get a single start between them.
  std::call_once(pending_->started,
                 [pending = pending_.get()] { pending->made = StartMaking(pending->make); });
}

// Tells that the making has started, not that it has finished.
bool AudioClip::prepared() const {
  return !pending_ || pending_->made.valid();
}

bool AudioClip::ready() const {
  if (!pending_) return true;
  return pending_->made.valid() &&
         pending_->made.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

float AudioClip::peak() const {
  if (!pending_) return peak_;
  if (knownPeak_) return *knownPeak_;
  // An unfinished clip answers 0 rather than wait.
  return ready() ? pending_->made.get().peak : 0.0f;
}

const std::vector<float>& AudioClip::samples() const {
  if (!pending_) return samples_;
  // Without this, get() below could meet a future that was never set.
  Prepare();
  return pending_->made.get().samples;
}

}  // namespace engine
