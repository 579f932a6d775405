#include "content/audio/SoundEffects.h"

#include <algorithm>

namespace content::sounds {
namespace {

using synth::Envelope;
using synth::MidiToHz;
using synth::Noise;
using synth::Samples;
using synth::Tone;
using synth::Wave;

Samples Start(const EffectShape& shape) {
  return synth::Silence(shape.seconds);
}

// Every clip ends the same way: faded over a few milliseconds at both ends, then levelled, so
// its loudest sample is its shape's peak even where that sample lies inside a fade.
Samples Finish(Samples samples, const EffectShape& shape) {
  synth::FadeEdges(samples, 0.002, 0.006);
  synth::NormalizePeak(samples, shape.peak);
  return samples;
}

// A bell-like note: a sine with a quieter, faster-dying partial an octave and a fifth up.
void AddBell(Samples& out, double start, float midi, double gate, float gain, float release) {
  Tone body{.start = start,
            .gate = gate,
            .frequency = MidiToHz(midi),
            .gain = gain,
            .envelope = {.attack = 0.004f, .decay = 0.35f, .sustain = 0.25f, .release = release}};
  synth::Add(out, body);
  Tone sparkle = body;
  sparkle.frequency = MidiToHz(midi + 19);
  sparkle.gain = gain * 0.25f;
  sparkle.envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0, .release = release};
  synth::Add(out, sparkle);
}

// A soft brass-like note: a saw through a low-pass that opens with the envelope.
void AddHorn(Samples& out, double start, float midi, double gate, float gain, float release) {
  Tone horn{.start = start,
            .gate = gate,
            .frequency = MidiToHz(midi),
            .wave = Wave::Saw,
            .gain = gain,
            .envelope = {.attack = 0.02f, .decay = 0.25f, .sustain = 0.6f, .release = release},
            .lowpass = 700,
            .lowpassSweep = 1800};
  synth::Add(out, horn);
}

}  // namespace

Samples ButtonClick() {
  Samples out = Start(kButtonClick);
  synth::Add(out, Tone{.gate = 0.03,
                       .frequency = 1500,
                       .endFrequency = 1100,
                       .glide = 0.03,
                       .envelope = {.attack = 0.001f, .decay = 0.014f, .release = 0.03f}});
  synth::Add(out, Tone{.gate = 0.01,
                       .frequency = 3000,
                       .wave = Wave::Triangle,
                       .gain = 0.2f,
                       .envelope = {.attack = 0.0005f, .decay = 0.005f, .release = 0.01f}});
  synth::Add(out, Noise{.gate = 0.006,
                        .gain = 0.15f,
                        .envelope = {.attack = 0.0005f, .decay = 0.003f, .release = 0.004f},
                        .highpass = 3000,
                        .seed = 11});
  return Finish(std::move(out), kButtonClick);
}

Samples Punch(int variant) {
  const int v = std::clamp(variant, 0, 2);
  Samples out = Start(kPunch[v]);
  // The thump: a sine falling fast from a knock to a low boom.
  synth::Add(out,
             Tone{.gate = 0.12,
                  .frequency = 125.0f + 22.0f * v,
                  .endFrequency = 48.0f + 4.0f * v,
                  .glide = 0.09,
                  .envelope = {.attack = 0.001f, .decay = 0.07f + 0.01f * v, .release = 0.1f}});
  // The smack of the contact: a short burst of filtered noise.
  synth::Add(out,
             Noise{.gate = 0.03,
                   .gain = 0.7f,
                   .envelope = {.attack = 0.0005f, .decay = 0.022f + 0.008f * v, .release = 0.05f},
                   .lowpass = 1900.0f + 800.0f * v,
                   .highpass = 160,
                   .seed = 101u + static_cast<uint32_t>(v)});
  // A body tone in between, so the hit has weight rather than only hiss.
  synth::Add(out, Tone{.gate = 0.04,
                       .frequency = 320.0f - 45.0f * v,
                       .endFrequency = 150,
                       .glide = 0.05,
                       .wave = Wave::Triangle,
                       .gain = 0.35f,
                       .envelope = {.attack = 0.001f, .decay = 0.03f, .release = 0.05f}});
  return Finish(std::move(out), kPunch[v]);
}

Samples Pickup() {
  Samples out = Start(kPickup);
  const auto note = [&out](double start, float midi, double gate, float decay) {
    synth::Add(
        out, Tone{.start = start,
                  .gate = gate,
                  .frequency = MidiToHz(midi),
                  .wave = Wave::Square,
                  .gain = 0.35f,
                  .envelope = {.attack = 0.002f, .decay = decay, .sustain = 0.3f, .release = 0.05f},
                  .lowpass = 3500});
    synth::Add(out, Tone{.start = start,
                         .gate = gate,
                         .frequency = MidiToHz(midi),
                         .gain = 0.5f,
                         .envelope = {
                             .attack = 0.002f, .decay = decay, .sustain = 0.3f, .release = 0.05f}});
  };
  note(0.0, 83, 0.06, 0.05);   // B5
  note(0.06, 88, 0.16, 0.08);  // E6
  return Finish(std::move(out), kPickup);
}

Samples GrowUp() {
  Samples out = Start(kGrowUp);
  const float arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) AddBell(out, 0.07 * i, arpeggio[i], 0.1, 0.5f, 0.15f);
  Tone top{.start = 0.28,
           .gate = 0.4,
           .frequency = MidiToHz(88),  // E6, held with a little vibrato
           .wave = Wave::Triangle,
           .gain = 0.45f,
           .envelope = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.4f, .release = 0.25f},
           .vibratoDepth = 0.25f,
           .vibratoRate = 6,
           .vibratoDelay = 0.1f};
  synth::Add(out, top);
  // A quiet sweep underneath that lifts the whole gesture.
  synth::Add(out, Tone{.gate = 0.35,
                       .frequency = 300,
                       .endFrequency = 1400,
                       .glide = 0.35,
                       .wave = Wave::Triangle,
                       .gain = 0.12f,
                       .envelope = {.attack = 0.1f, .decay = 1, .sustain = 1, .release = 0.1f}});
  return Finish(std::move(out), kGrowUp);
}

Samples LevelComplete() {
  Samples out = Start(kLevelComplete);
  const float lead[] = {67, 72, 76};  // G4 C5 E5, then the chord
  for (int i = 0; i < 3; ++i) {
    AddHorn(out, 0.13 * i, lead[i], 0.09, 0.3f, 0.06f);
    AddBell(out, 0.13 * i, lead[i] + 12, 0.09, 0.25f, 0.1f);
  }
  const double chordAt = 0.39;
  const float chord[] = {60, 64, 67, 72};  // C major, held
  for (float midi : chord) AddHorn(out, chordAt, midi, 1.0, 0.22f, 0.8f);
  AddBell(out, chordAt, 84, 0.9, 0.35f, 0.8f);  // C6 on top
  // A soft cymbal-like wash on the chord.
  synth::Add(out, Noise{.start = chordAt,
                        .gate = 0.3,
                        .gain = 0.12f,
                        .envelope = {.attack = 0.005f, .decay = 0.35f, .release = 0.6f},
                        .lowpass = 9000,
                        .highpass = 5000,
                        .seed = 7});
  return Finish(std::move(out), kLevelComplete);
}

Samples LevelFail() {
  Samples out = Start(kLevelFail);
  // Four falling notes, the last one drooping further and wavering.
  const float notes[] = {67, 66, 65};  // G4 F#4 F4
  for (int i = 0; i < 3; ++i) AddHorn(out, 0.3 * i, notes[i], 0.2, 0.4f, 0.08f);
  Tone last{.start = 0.9,
            .gate = 0.55,
            .frequency = MidiToHz(64),  // E4
            .endFrequency = MidiToHz(62.5f),
            .glide = 0.6,
            .wave = Wave::Saw,
            .gain = 0.4f,
            .envelope = {.attack = 0.02f, .decay = 0.3f, .sustain = 0.6f, .release = 0.25f},
            .vibratoDepth = 0.35f,
            .vibratoRate = 5,
            .vibratoDelay = 0.15f,
            .lowpass = 600,
            .lowpassSweep = 1500};
  synth::Add(out, last);
  return Finish(std::move(out), kLevelFail);
}

Samples WrongDoor() {
  Samples out = Start(kWrongDoor);
  const auto buzz = [&out](double start, float hz) {
    synth::Add(
        out, Tone{.start = start,
                  .gate = 0.1,
                  .frequency = hz,
                  .wave = Wave::Square,
                  .gain = 0.5f,
                  .envelope = {.attack = 0.004f, .decay = 0.2f, .sustain = 0.6f, .release = 0.04f},
                  .lowpass = 900});
  };
  buzz(0.0, 220);
  buzz(0.16, 175);
  return Finish(std::move(out), kWrongDoor);
}

}  // namespace content::sounds
