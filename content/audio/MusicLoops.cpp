/*
 * Composes two background loops in code by mixing synthesised notes into a sample buffer. The
 * instrument helpers add one sound at a given time; the two track functions walk bars and steps to
 * place drums, bass and chords, then lay the melody on top. A Grid turns step numbers into
 * seconds, and Finish folds the tail back, cuts the buffer to the exact loop length and sets the
 * level. The sample-count functions work from the same grids, so a length is known without making
 * any sound.
 */
#include "content/audio/MusicLoops.h"

#include <array>
#include <cstddef>
#include <vector>

namespace content::music {
namespace {

using synth::Envelope;
using synth::MidiToHz;
using synth::Noise;
using synth::Samples;
using synth::Tone;
using synth::Wave;

// Both tracks are this long, and the first track's chord and root tables have one entry per bar.
constexpr int kBars = 8;

// Time on a grid of `stepsPerBar` steps per 4/4 bar.
struct Grid {
  double bpm;
  int stepsPerBar;
  // Seconds per step: a beat is 60 / bpm and a bar has four. At 120 bpm with 8 steps it is 0.25 s;
  // at 128 bpm with 16 steps, about 0.117 s.
  constexpr double Step() const { return 60.0 / bpm * 4 / stepsPerBar; }
  constexpr double At(int step) const { return step * Step(); }
  // The first grid gives 64 steps of 0.25 s, so 16 s; the second gives 128 steps, so 15 s.
  constexpr double LoopLength() const { return At(stepsPerBar * kBars); }
};

// Start and length in grid steps, counted from the start of the loop and not of the bar, plus the
// pitch as a MIDI number.
struct MelodyNote {
  int step;
  int steps;
  int midi;
};

using Triad = std::array<int, 3>;

// A tone that drops from 150 to 45 Hz within 0.08 s, which is heard as a thump more than as a
// note.
void Kick(Samples& out, double at) {
  synth::Add(out, Tone{.start = at,
                       .gate = 0.12,
                       .frequency = 150,
                       .endFrequency = 45,
                       .glide = 0.08,
                       .gain = 0.6f,
                       .envelope = {.attack = 0.002f, .decay = 0.11f, .release = 0.2f}});
}

// Two layers: noise kept between 900 and 7000 Hz for the rattle, and a short triangle tone for the
// drum's body. The seed fixes the noise, so a given hit sounds the same in every run.
void Snare(Samples& out, double at, uint32_t seed) {
  synth::Add(out, Noise{.start = at,
                        .gate = 0.05,
                        .gain = 0.3f,
                        .envelope = {.attack = 0.001f, .decay = 0.06f, .release = 0.1f},
                        .lowpass = 7000,
                        .highpass = 900,
                        .seed = seed});
  synth::Add(out, Tone{.start = at,
                       .gate = 0.03,
                       .frequency = 200,
                       .endFrequency = 170,
                       .glide = 0.03,
                       .wave = Wave::Triangle,
                       .gain = 0.2f,
                       .envelope = {.attack = 0.001f, .decay = 0.04f, .release = 0.06f}});
}

void Hat(Samples& out, double at, float gain, uint32_t seed) {
  synth::Add(out, Noise{.start = at,
                        .gate = 0.015,
                        .gain = gain,
                        .envelope = {.attack = 0.001f, .decay = 0.015f, .release = 0.03f},
                        .highpass = 7000,
                        .seed = seed});
}

// A filtered saw gives the bite, and a second tone at the same pitch without the filter keeps the
// low end full.
void Bass(Samples& out, double at, double gate, int midi) {
  synth::Add(out,
             Tone{.start = at,
                  .gate = gate,
                  .frequency = MidiToHz(static_cast<float>(midi)),
                  .wave = Wave::Saw,
                  .gain = 0.35f,
                  .envelope = {.attack = 0.004f, .decay = 0.12f, .sustain = 0.5f, .release = 0.05f},
                  .lowpass = 250,
                  .lowpassSweep = 900});
  synth::Add(
      out, Tone{.start = at,
                .gate = gate,
                .frequency = MidiToHz(static_cast<float>(midi)),
                .gain = 0.3f,
                .envelope = {.attack = 0.004f, .decay = 0.2f, .sustain = 0.6f, .release = 0.05f}});
}

void Pluck(Samples& out, double at, int midi, float gain) {
  synth::Add(out,
             Tone{.start = at,
                  .gate = 0.05,
                  .frequency = MidiToHz(static_cast<float>(midi)),
                  .wave = Wave::Square,
                  .gain = gain,
                  .envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.1f, .release = 0.08f},
                  .lowpass = 900,
                  .lowpassSweep = 2500});
}

// A flute-like lead: triangle with a breath of sine an octave up and a late, light vibrato.
void Lead(Samples& out, double at, double gate, int midi, float gain) {
  const float hz = MidiToHz(static_cast<float>(midi));
  Tone lead{.start = at,
            .gate = gate,
            .frequency = hz,
            .wave = Wave::Triangle,
            .gain = gain,
            .envelope = {.attack = 0.012f, .decay = 0.25f, .sustain = 0.7f, .release = 0.07f},
            .vibratoDepth = 0.15f,
            .vibratoRate = 5.5f,
            .vibratoDelay = 0.18f};
  synth::Add(out, lead);
  // Copied from the lead, so it has the same timing, envelope and vibrato and the two waver as one
  // sound.
  Tone air = lead;
  air.frequency = hz * 2;
  air.wave = Wave::Sine;
  air.gain = gain * 0.2f;
  synth::Add(out, air);
}

// The second tone, at three times the pitch, is quiet and dies away quickly, so it colours only
// the strike.
void Bell(Samples& out, double at, double gate, int midi, float gain) {
  const float hz = MidiToHz(static_cast<float>(midi));
  synth::Add(out,
             Tone{.start = at,
                  .gate = gate,
                  .frequency = hz,
                  .gain = gain,
                  .envelope = {.attack = 0.003f, .decay = 0.3f, .sustain = 0.3f, .release = 0.1f}});
  synth::Add(out, Tone{.start = at,
                       .gate = gate,
                       .frequency = hz * 3,
                       .gain = gain * 0.15f,
                       .envelope = {.attack = 0.002f, .decay = 0.06f, .release = 0.05f}});
}

// Notes are written into a buffer one tail longer than the loop; the tail is then folded back
// onto the start, so what rings past the end is heard at the start of the next pass, as it is
// when the music repeats, and the seam is neither a gap nor a jump.
constexpr double kTailSeconds = 2.0;

Samples LoopBuffer(const Grid& grid) {
  return synth::Silence(grid.LoopLength() + kTailSeconds);
}

Samples Finish(const Grid& grid, Samples samples) {
  const size_t length = static_cast<size_t>(synth::SampleIndex(grid.LoopLength()));
  // Adds the tail to the start before the cut below drops it. In the second track the last pluck
  // starts at about 14.88 s and rings to about 15.01 s, so its end lands in the first hundredth of
  // a second. The modulo keeps the index in range even if the tail were longer than the loop.
  for (size_t i = length; i < samples.size(); ++i) samples[(i - length) % length] += samples[i];
  samples.resize(length);
  // Comes after the fold, because the added tail can raise the peak. It also means the instrument
  // gains matter only relative to one another.
  synth::NormalizePeak(samples, 0.8f);
  return samples;
}

constexpr Grid kGrid1{.bpm = 120, .stepsPerBar = 8};   // eighth notes
constexpr Grid kGrid2{.bpm = 128, .stepsPerBar = 16};  // sixteenth notes

}  // namespace

// Must use the same grid and rounding as Finish, so that this count equals the size of the
// finished track.
int64_t BackgroundMusic1Samples() {
  return synth::SampleIndex(kGrid1.LoopLength());
}

int64_t BackgroundMusic2Samples() {
  return synth::SampleIndex(kGrid2.LoopLength());
}

Samples BackgroundMusic1() {
  const Grid& grid = kGrid1;
  Samples out = LoopBuffer(grid);
  // C G Am F, C G F G: the closing G leads straight back into the opening C.
  const std::array<Triad, kBars> chords = {{{60, 64, 67},
                                            {59, 62, 67},
                                            {57, 60, 64},
                                            {57, 60, 65},
                                            {60, 64, 67},
                                            {59, 62, 67},
                                            {57, 60, 65},
                                            {59, 62, 67}}};
  // Bass notes, one per bar, following the chord roots: 36 is C, 43 G, 45 A and 41 F.
  const std::array<int, kBars> roots = {36, 43, 45, 41, 36, 43, 41, 43};
  const std::vector<MelodyNote> melody = {
      {0, 2, 76},  {2, 1, 79},  {3, 1, 81},  {4, 2, 79},  {6, 2, 76},                // C
      {8, 2, 74},  {10, 1, 74}, {11, 1, 76}, {12, 2, 74}, {14, 2, 71},               // G
      {16, 1, 72}, {17, 1, 76}, {18, 2, 81}, {20, 1, 79}, {21, 1, 76}, {22, 2, 72},  // Am
      {24, 2, 69}, {26, 2, 72}, {28, 2, 77}, {30, 2, 76},                            // F
      {32, 2, 76}, {34, 2, 79}, {36, 4, 84},                                         // C
      {40, 1, 83}, {41, 1, 81}, {42, 2, 79}, {44, 2, 74}, {46, 2, 79},               // G
      {48, 2, 81}, {50, 1, 79}, {51, 1, 77}, {52, 2, 76}, {54, 2, 72},               // F
      {56, 2, 74}, {58, 1, 76}, {59, 1, 74}, {60, 2, 71},                            // G
  };
  const double step = grid.Step();
  for (int bar = 0; bar < kBars; ++bar) {
    const int base = bar * grid.stepsPerBar;
    for (int s = 0; s < grid.stepsPerBar; ++s) {
      const double at = grid.At(base + s);
      // Taken from the position in the loop, so hits differ from one another but repeat exactly
      // from run to run; the + 1 keeps the first one from being zero.
      const uint32_t seed = static_cast<uint32_t>(base + s + 1);
      // Steps are eighths, so even ones are the four beats; the snare takes beats two and four,
      // and the hat and chord fill the gaps between beats.
      if (s % 2 == 0) Kick(out, at);
      if (s == 2 || s == 6) Snare(out, at, seed * 31);
      if (s % 2 == 1) {
        Hat(out, at, 0.12f, seed * 17);
        for (int midi : chords[bar]) Pluck(out, at, midi, 0.09f);
      }
      // The bass jumps up an octave (12 semitones) together with the snare.
      const int octave = (s == 2 || s == 6) ? 12 : 0;
      // Sounding for 0.8 of a step, 0.2 s of 0.25, leaves a gap so that repeated notes stay
      // separate.
      Bass(out, at, step * 0.8, roots[bar] + octave);
    }
  }
  for (const MelodyNote& note : melody) {
    Lead(out, grid.At(note.step), note.steps * step * 0.85, note.midi, 0.34f);
  }
  return Finish(grid, std::move(out));
}

Samples BackgroundMusic2() {
  const Grid& grid = kGrid2;
  Samples out = LoopBuffer(grid);
  // F Dm Bb C, twice: the closing C turns back to F.
  const std::array<std::array<int, 4>, 4> arpeggios = {
      {{65, 69, 72, 77}, {62, 65, 69, 74}, {58, 62, 65, 70}, {60, 64, 67, 72}}};
  const std::array<int, 4> roots = {41, 38, 34, 36};
  const std::vector<MelodyNote> melody = {
      {0, 4, 81},   {4, 2, 79},   {6, 2, 77},   {8, 4, 72},   {12, 4, 77},                // F
      {16, 2, 81},  {18, 2, 77},  {20, 4, 74},  {24, 2, 77},  {26, 2, 79},  {28, 4, 81},  // Dm
      {32, 4, 77},  {36, 2, 74},  {38, 2, 77},  {40, 6, 82},  {46, 2, 81},                // Bb
      {48, 4, 79},  {52, 2, 76},  {54, 2, 72},  {56, 4, 76},  {60, 4, 79},                // C
      {64, 4, 84},  {68, 2, 81},  {70, 2, 77},  {72, 4, 81},  {76, 4, 84},                // F
      {80, 4, 81},  {84, 2, 77},  {86, 2, 81},  {88, 4, 74},  {92, 4, 77},                // Dm
      {96, 2, 74},  {98, 2, 77},  {100, 4, 82}, {104, 4, 81}, {108, 4, 79},               // Bb
      {112, 4, 76}, {116, 2, 79}, {118, 2, 76}, {120, 4, 72},                             // C
  };
  // Up and back down in six steps, without repeating the top or bottom note when the pattern
  // starts over.
  const int arpeggioOrder[] = {0, 1, 2, 3, 2, 1};
  const int bassSteps[] = {0, 3, 6, 8, 11, 14};
  const double step = grid.Step();
  for (int bar = 0; bar < kBars; ++bar) {
    // The four chords are played twice over the eight bars.
    const int chord = bar % 4;
    const int base = bar * grid.stepsPerBar;
    for (int s = 0; s < grid.stepsPerBar; ++s) {
      const double at = grid.At(base + s);
      const uint32_t seed = static_cast<uint32_t>(base + s + 1);
      if (s % 4 == 0) Kick(out, at);
      if (s == 4 || s == 12) Snare(out, at, seed * 29);
      Hat(out, at, s % 2 == 1 ? 0.09f : 0.05f, seed * 13);
      // Counts from the start of the loop, so the six-step pattern runs on across bar lines: bar 1
      // starts at step 16, and 16 % 6 = 4 picks note 2.
      const int arpeggioIndex = arpeggioOrder[(base + s) % 6];
      Pluck(out, at, arpeggios[chord][arpeggioIndex], 0.11f);
    }
    for (int s : bassSteps) {
      // Only the last bass note of a bar goes up an octave, leading into the next bar.
      const int octave = s == 14 ? 12 : 0;
      // The gate of 1.6 steps is shorter than the smallest distance between bass notes, which is 2
      // steps.
      Bass(out, grid.At(base + s), step * 1.6, roots[chord] + octave);
    }
  }
  for (const MelodyNote& note : melody) {
    Bell(out, grid.At(note.step), note.steps * step * 0.8, note.midi, 0.36f);
  }
  return Finish(grid, std::move(out));
}

}  // namespace content::music
