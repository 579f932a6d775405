/*
 * Mixes tones and noise bursts into a mono buffer by adding to what is already there. Each Add
 * first fits gate and release to the buffer, then runs sample by sample: source, optional filters,
 * envelope level, gain, sum. Phase, filter and generator state are local to one call, so no sound
 * disturbs another. Nothing clips the sum; NormalizePeak sets the level once everything is mixed.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace content::synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Smooths the step of a square or saw over one sample, which keeps the upper harmonics from
// folding back as audible whistles.
double PolyBlep(double phase, double step) {
  // Phase runs from 0 up to 1 and step is its advance per sample, so these branches catch the
  // samples just after and just before the wrap. For a saw at phase 0 the naive value is -1 and
  // the correction -1, giving 0, the middle of the jump.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

double Oscillator(Wave wave, double phase, double step) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      // This has corners but no jumps, so it needs no PolyBlep.
      return 1 - 4 * std::abs(phase - 0.5);
    case Wave::Square: {
      const double naive = phase < 0.5 ? 1 : -1;
      // A square jumps up at phase 0 and down at 0.5, hence the second correction, half a cycle
      // away and with the opposite sign.
      return naive + PolyBlep(phase, step) - PolyBlep(std::fmod(phase + 0.5, 1.0), step);
    }
    case Wave::Saw:
      return 2 * phase - 1 - PolyBlep(phase, step);
  }
  return 0;
}

// Returns the share of the remaining gap a one-pole filter closes per sample, about 0.095 at 700
// Hz. The clamp keeps it strictly between 0 and 1.
double OnePoleCoefficient(double cutoffHz) {
  const double cutoff = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
  return 1 - std::exp(-kTwoPi * cutoff / kSampleRate);
}

// Two one-pole stages: gentle enough to stay warm, steep enough to tame a square.
struct LowPass {
  double first = 0;
  double second = 0;
  double Next(double input, double coefficient) {
    first += coefficient * (input - first);
    second += coefficient * (first - second);
    return second;
  }
};

// Tracks the slow part of the input with a one-pole low-pass and subtracts it, leaving the fast
// part.
struct HighPass {
  double low = 0;
  double Next(double input, double coefficient) {
    low += coefficient * (input - low);
    return input - low;
  }
};

// xorshift32: the same hiss every time for the same seed.
struct NoiseSource {
  // Must not be 0: the shifts and xors would keep it 0 and Next would return -1 for ever, so seed
  // 0 is replaced by a constant.
  uint32_t state;
  explicit NoiseSource(uint32_t seed) : state(seed == 0 ? 0x9e3779b9u : seed) {}
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

// The samples a sound covers, from its start to the end of its release. A sound that would run
// past the end of the buffer is shortened (release first halved into what is left) so that it
// still fades out instead of being cut; nothing when it starts beyond the end.
struct SampleRange {
  int64_t first = 0;
  int64_t last = 0;
};

// Shortens gate and release in place, so the caller must evaluate its envelope with the changed
// values. With 0.4 s left, a gate of 0.3 and a release of 0.5 become 0.2 and 0.2.
std::optional<SampleRange> FitInto(const Samples& out, double start, double& gate, float& release) {
  const double available = static_cast<double>(out.size()) / kSampleRate - start;
  if (available <= 0) return std::nullopt;
  if (gate + release > available) {
    release = static_cast<float>(std::min<double>(release, available * 0.5));
    gate = available - release;
  }
  return SampleRange{
      std::max<int64_t>(0, SampleIndex(start)),
      std::min<int64_t>(static_cast<int64_t>(out.size()), SampleIndex(start + gate + release))};
}

}  // namespace

Samples Silence(double seconds) {
  return Samples(static_cast<size_t>(SampleIndex(seconds)), 0.0f);
}

// Rounds to the nearest sample: 0.002 s is 88.2 samples and gives 88.
int64_t SampleIndex(double seconds) {
  return std::llround(seconds * kSampleRate);
}

float MidiToHz(float midiNote) {
  return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

// The release scales the level held at the gate, so there is no jump there even if the attack was
// cut short. Halfway through it, 0.5 squared leaves a quarter of that level. Zero attack, decay or
// release skips its division.
float Envelope::At(double time, double gate) const {
  if (time < 0) return 0;
  const auto held = [this](double t) {
    if (t < attack) return t / attack;
    if (decay <= 0) return static_cast<double>(sustain);
    return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
  };
  if (time < gate) return static_cast<float>(held(time));
  if (release <= 0) return 0;
  const double released = (time - gate) / release;
  if (released >= 1) return 0;
  const double fall = 1 - released;
  return static_cast<float>(held(gate) * fall * fall);
}

void Add(Samples& out, const Tone& tone) {
  double gate = tone.gate;
  Envelope envelope = tone.envelope;
  const auto range = FitInto(out, tone.start, gate, envelope.release);
  if (!range) return;
  const auto [first, last] = *range;
  const double fixedLowpass = tone.lowpass > 0 ? OnePoleCoefficient(tone.lowpass) : 0;
  LowPass filter;
  double phase = 0;
  for (int64_t i = first; i < last; ++i) {
    // Time counts from the first sample written, so envelope, glide and vibrato share one origin.
    const double t = static_cast<double>(i - first) / kSampleRate;
    double frequency = tone.frequency;
    if (tone.endFrequency > 0 && tone.glide > 0) {
      // Equal times cover equal musical intervals: 1500 to 1100 Hz passes about 1285 Hz halfway.
      // The min holds the end pitch afterwards.
      frequency *= std::pow(tone.endFrequency / tone.frequency, std::min(1.0, t / tone.glide));
    }
    if (tone.vibratoDepth > 0) {
      const double fadeIn = std::clamp((t - tone.vibratoDelay) / 0.15, 0.0, 1.0);
      const double bend = tone.vibratoDepth * fadeIn * std::sin(kTwoPi * tone.vibratoRate * t);
      frequency *= std::exp2(bend / 12);
    }
    const double step = frequency / kSampleRate;
    double value = Oscillator(tone.wave, phase, step);
    // Phase is accumulated rather than computed from t, so a changing frequency bends the wave
    // without breaking it.
    phase = std::fmod(phase + step, 1.0);
    const float level = envelope.At(t, gate);
    if (tone.lowpass > 0) {
      // The swept cutoff follows the level, so it is recomputed per sample: 700 Hz with a sweep of
      // 1800 gives 1780 Hz at level 0.6.
      const double coefficient = tone.lowpassSweep > 0
                                     ? OnePoleCoefficient(tone.lowpass + tone.lowpassSweep * level)
                                     : fixedLowpass;
      value = filter.Next(value, coefficient);
    }
    out[static_cast<size_t>(i)] += static_cast<float>(tone.gain * level * value);
  }
}

void Add(Samples& out, const Noise& noise) {
  double gate = noise.gate;
  Envelope envelope = noise.envelope;
  const auto range = FitInto(out, noise.start, gate, envelope.release);
  if (!range) return;
  const auto [first, last] = *range;
  const double low = noise.lowpass > 0 ? OnePoleCoefficient(noise.lowpass) : 0;
  const double high = noise.highpass > 0 ? OnePoleCoefficient(noise.highpass) : 0;
  NoiseSource source(noise.seed);
  LowPass lowPass;
  HighPass highPass;
  for (int64_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    double value = source.Next();
    if (noise.highpass > 0) value = highPass.Next(value, high);
    if (noise.lowpass > 0) value = lowPass.Next(value, low);
    out[static_cast<size_t>(i)] += static_cast<float>(noise.gain * envelope.At(t, gate) * value);
  }
}

void NormalizePeak(Samples& out, float peak) {
  float loudest = 0;
  for (float sample : out) loudest = std::max(loudest, std::abs(sample));
  // An empty or silent buffer would otherwise divide by zero.
  if (loudest <= 0) return;
  const float scale = peak / loudest;
  for (float& sample : out) sample *= scale;
}

void FadeEdges(Samples& out, double fadeInSeconds, double fadeOutSeconds) {
  const auto size = static_cast<int64_t>(out.size());
  // Capped at the buffer's size; in a very short clip the two ramps overlap and multiply.
  const int64_t fadeIn = std::min(size, SampleIndex(fadeInSeconds));
  const int64_t fadeOut = std::min(size, SampleIndex(fadeOutSeconds));
  for (int64_t i = 0; i < fadeIn; ++i) {
    out[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  }
  for (int64_t i = 0; i < fadeOut; ++i) {
    out[static_cast<size_t>(size - 1 - i)] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  }
}

}  // namespace content::synth
