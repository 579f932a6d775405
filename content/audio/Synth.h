#pragma once
// The few building blocks the game's sounds are made of: band-limited oscillators with pitch
// glides and vibrato, filtered noise, envelopes that always end at zero, and mixing into a mono
// buffer. Everything is deterministic: noise comes from a seeded generator, never from the
// engine's random draws.
#include <cstdint>
#include <vector>

namespace content::synth {

constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

Samples Silence(double seconds);
int64_t SampleIndex(double seconds);
// Equal temperament, A4 = MIDI 69 = 440 Hz.
float MidiToHz(float midiNote);

enum class Wave { Sine, Triangle, Square, Saw };

// Attack rises linearly from zero; decay falls exponentially (time constant `decay`) towards
// `sustain`; after the gate the level eases to exactly zero over `release`.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0;
  float release = 0.05f;

  float At(double time, double gate) const;
};

struct Tone {
  double start = 0;   // seconds into the buffer
  double gate = 0.1;  // seconds held before the release starts
  float frequency = 440;
  float endFrequency = 0;  // > 0: exponential glide to it over `glide` seconds
  double glide = 0;
  Wave wave = Wave::Sine;
  float gain = 1;
  Envelope envelope;
  float vibratoDepth = 0;  // semitones
  float vibratoRate = 5;   // Hz
  float vibratoDelay = 0;  // seconds before vibrato fades in
  float lowpass = 0;       // Hz, 0: none; two poles
  float lowpassSweep = 0;  // Hz added to `lowpass` at full envelope (a pluck opens, then closes)
};

struct Noise {
  double start = 0;
  double gate = 0.05;
  float gain = 1;
  Envelope envelope;
  float lowpass = 0;   // Hz, 0: none
  float highpass = 0;  // Hz, 0: none
  uint32_t seed = 1;
};

// Both mix into `out`. A sound that would run past the end is shortened so that its release
// still ends at zero inside the buffer.
void Add(Samples& out, const Tone& tone);
void Add(Samples& out, const Noise& noise);

// Scales so that the loudest sample is `peak` (a silent buffer stays silent).
void NormalizePeak(Samples& out, float peak);
// Short linear fades at both ends, so a clip never starts or stops on a jump.
void FadeEdges(Samples& out, double fadeInSeconds, double fadeOutSeconds);

}  // namespace content::synth
