#pragma once
// What a listener would notice in a recording: where sound starts, the longest drop-out after
// that, the loudest sample and how loud each channel is. Reads the WAVE files OpenAL Soft's
// file output writes (16-bit PCM or 32-bit float, plain or extensible header).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace testing_support {

struct Recording {
  int sampleRate = 0;
  std::vector<float> left;
  std::vector<float> right;
};

inline double Decibels(double amplitude) {
  return 20.0 * std::log10(std::max(amplitude, 1e-12));
}

// Nothing for a file that is not a stereo WAVE this reader knows.
inline std::optional<Recording> ReadStereoWave(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  const auto u16 = [&](size_t at) {
    uint16_t v;
    std::memcpy(&v, &bytes[at], 2);
    return v;
  };
  const auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, &bytes[at], 4);
    return v;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return std::nullopt;
  int channels = 0, bits = 0, format = 0;
  Recording recording;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = u32(at + 4);
    const size_t body = at + 8;
    if (body + size > bytes.size()) break;
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
      format = u16(body);
      channels = u16(body + 2);
      recording.sampleRate = static_cast<int>(u32(body + 4));
      bits = u16(body + 14);
      if (format == 0xFFFE && size >= 26) format = u16(body + 24);  // the sub-format's tag
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      if (channels != 2 || !((format == 1 && bits == 16) || (format == 3 && bits == 32))) break;
      const size_t frameBytes = static_cast<size_t>(bits / 8 * 2);
      for (size_t frame = body; frame + frameBytes <= body + size; frame += frameBytes) {
        for (int channel = 0; channel < 2; ++channel) {
          const size_t sample = frame + static_cast<size_t>(channel * bits / 8);
          float value;
          if (format == 3) {
            std::memcpy(&value, &bytes[sample], 4);
          } else {
            int16_t pcm;
            std::memcpy(&pcm, &bytes[sample], 2);
            value = static_cast<float>(pcm) / 32768.0f;
          }
          (channel == 0 ? recording.left : recording.right).push_back(value);
        }
      }
      return recording;
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

struct MixFigures {
  double soundStartsAt = -1;  // s; -1: never louder than the start threshold
  double longestDropOut = 0;  // s after the start
  double dropOutAt = -1;      // where that drop-out begins, s
  double peakDb = -240;       // loudest sample of either channel, dBFS
  double leftRmsDb = -240;    // after the start
  double rightRmsDb = -240;
};

// In 10 ms windows: sound starts at the first window above `startDb`; a drop-out is a run of
// windows below `silenceDb`.
inline MixFigures Analyse(std::span<const float> left, std::span<const float> right, int sampleRate,
                          double startDb = -40, double silenceDb = -50) {
  MixFigures figures;
  const size_t window = static_cast<size_t>(sampleRate / 100);
  const size_t frames = std::min(left.size(), right.size());
  double sumLeft = 0, sumRight = 0;
  size_t counted = 0;
  float peak = 0;
  size_t quietRun = 0;
  for (size_t start = 0; start + window <= frames; start += window) {
    double energy = 0;
    for (size_t i = start; i < start + window; ++i) {
      energy += double(left[i]) * left[i] + double(right[i]) * right[i];
      peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    }
    const double level = Decibels(std::sqrt(energy / (2.0 * window)));
    const double at = static_cast<double>(start) / sampleRate;
    if (figures.soundStartsAt < 0) {
      if (level <= startDb) continue;
      figures.soundStartsAt = at;
    }
    for (size_t i = start; i < start + window; ++i) {
      sumLeft += double(left[i]) * left[i];
      sumRight += double(right[i]) * right[i];
    }
    counted += window;
    quietRun = level < silenceDb ? quietRun + 1 : 0;
    const double dropOut = static_cast<double>(quietRun) * 0.01;
    if (dropOut > figures.longestDropOut) {
      figures.longestDropOut = dropOut;
      figures.dropOutAt = at + 0.01 - dropOut;
    }
  }
  figures.peakDb = Decibels(peak);
  if (counted > 0) {
    figures.leftRmsDb = Decibels(std::sqrt(sumLeft / static_cast<double>(counted)));
    figures.rightRmsDb = Decibels(std::sqrt(sumRight / static_cast<double>(counted)));
  }
  return figures;
}

}  // namespace testing_support
