#pragma once
// A clip: mono PCM at a sample rate. Clips are immutable values shared by pointer, so a source,
// a one-shot and the device's buffer cache can all hold the same one without copying it.
//
// A deferred clip knows its length from the start but makes its samples only when someone
// needs them: Prepare() starts making them off the frame, samples() waits for them. Long
// synthesised music is made that way, so a run that never plays it (no audio device) never
// pays for it and a run that does pays off the main thread. Where no thread can start (the
// browser build), the page makes them in a task of its own between frames.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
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
  // `make` runs at most once, off the frame; what it returns is cut or padded with silence
  // to `sampleCount`. A clip levelled to a known peak can say so: peak() then answers before
  // its samples are made, so mixing decisions do not depend on when they were.
  static AudioClipPtr Deferred(std::string name, int sampleRate, int64_t sampleCount,
                               std::function<std::vector<float>()> make,
                               std::optional<float> knownPeak = std::nullopt);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int64_t sampleCount() const { return sampleCount_; }
  // Waits for a deferred clip's samples (starting them if nobody has).
  const std::vector<float>& samples() const;
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(sampleCount_) / sampleRate_; }
  // The loudest sample's size; 0 while a deferred clip's samples are not ready, unless it was
  // made with a known peak.
  float peak() const;

  // Starts making a deferred clip's samples; does nothing for any other clip or a second time.
  void Prepare() const;
  // The samples are there: samples() will not wait.
  bool ready() const;
  // Whether the samples were ever asked for.
  bool prepared() const;

  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  AudioClip(std::string name, int sampleRate, int64_t sampleCount,
            std::function<std::vector<float>()> make, std::optional<float> knownPeak);

 private:
  struct Made {
    std::vector<float> samples;
    float peak = 0;
  };
  struct Pending {
    std::function<Made()> make;
    std::once_flag started;
    std::shared_future<Made> made;
  };
  // Runs `make` off the frame: on a worker thread (AudioClipWorker.cpp), or in a page that has
  // none, in a later task of its own thread (web/AudioClipWorker.cpp). Whatever holds the
  // future may ask for the result at any time.
  static std::shared_future<Made> StartMaking(std::function<Made()> make);

  std::string name_;
  int sampleRate_;
  int64_t sampleCount_;
  std::vector<float> samples_;
  float peak_ = 0;
  std::optional<float> knownPeak_;    // deferred clips levelled to a peak
  std::unique_ptr<Pending> pending_;  // deferred clips only
};

}  // namespace engine
