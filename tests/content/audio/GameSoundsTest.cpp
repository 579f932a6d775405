/*
 * Measures the game's sound clips as sample data, without playing them. Clips are fetched by name
 * through SoundClip, then checked for length, level, clean ends and, for the music, a seamless
 * repeat. Further tests tie the game's own sound names to clips and compare what a clip reports
 * about itself with a fresh rendering of the same effect.
 */
#include "content/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "content/audio/SoundEffects.h"
#include "tests/support/MixAnalysis.h"

namespace content {
namespace {

struct ExpectedClip {
  const char* name;
  double shortest;  // seconds
  double longest;
};

// The order matters as well as the names: the first test collects them and compares the list with
// SoundNames() element by element. A new clip needs a row here at the same position.
constexpr ExpectedClip kClips[] = {
    {"buttonClick", 0.03, 0.15},     {"punch1", 0.15, 0.5},           {"punch2", 0.15, 0.5},
    {"punch3", 0.15, 0.5},           {"pickup", 0.15, 0.5},           {"growUp", 0.5, 1.5},
    {"levelComplete", 1.0, 3.0},     {"levelFail", 1.0, 3.0},         {"wrongDoor", 0.2, 0.6},
    {"backgroundMusic1", 8.0, 20.0}, {"backgroundMusic2", 8.0, 20.0},
};

// Root mean square, the measure of loudness used here: samples of 0.5 and -0.5 give 0.5, though
// their plain average is 0. An empty span gives 0 instead of a division by zero.
double Rms(std::span<const float> samples) {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

float Peak(std::span<const float> samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(GameSounds, EveryClipIsAudibleUnclippedAndOfItsLength) {
  std::vector<std::string> tabled;
  for (const ExpectedClip& expected : kClips) {
    SCOPED_TRACE(expected.name);
    tabled.emplace_back(expected.name);
    const engine::AudioClipPtr clip = SoundClip(expected.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), expected.name);
    EXPECT_GE(clip->length(), expected.shortest);
    EXPECT_LE(clip->length(), expected.longest);
    const auto& samples = clip->samples();
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(),
                            [](float s) { return std::isfinite(s) && s >= -1 && s <= 1; }));
    // The peak limit leaves headroom below full scale, while the RMS floor catches a clip that is
    // silent or nearly so.
    EXPECT_LE(Peak(samples), 0.95f);
    EXPECT_GT(Rms(samples), 0.03);
  }
  // Equality works both ways: a clip missing from the table fails here, just as a tabled clip that
  // does not exist fails above.
  EXPECT_EQ(SoundNames(), tabled);
}

bool IsLoop(const std::string& name) {
  return name.starts_with("backgroundMusic");
}

TEST(GameSounds, NoClipStartsOrStopsWithAClick) {
  for (const std::string& name : SoundNames()) {
    if (IsLoop(name)) continue;  // a loop's end runs on into its start instead
    SCOPED_TRACE(name);
    const engine::AudioClipPtr clip = SoundClip(name);
    const std::span<const float> samples(clip->samples());
    // Samples in one millisecond: at 48000 a second that would be 48, and the quarter used below
    // 12. The assertion after it guarantees that the spans cut from both ends fit in the clip.
    const auto millisecond = static_cast<size_t>(clip->sampleRate() / 1000);
    ASSERT_GT(samples.size(), 2 * millisecond);
    // Each end ramps: from zero, and still quiet a quarter of a millisecond in, so even the
    // fastest attack is an attack and not a step.
    EXPECT_LT(std::abs(samples.front()), 1e-3f);
    // The start may be much louder than the end, 0.15 against 0.05, and is measured over a shorter
    // stretch, because a punch or click needs a quick attack while a tail can fade.
    EXPECT_LT(Peak(samples.first(millisecond / 4)), 0.15f);
    EXPECT_LT(std::abs(samples.back()), 1e-3f);
    EXPECT_LT(Peak(samples.last(millisecond)), 0.05f);
  }
}

TEST(GameSounds, BackgroundLoopsRepeatWithoutAGapOrAClick) {
  for (const char* name : {"backgroundMusic1", "backgroundMusic2"}) {
    SCOPED_TRACE(name);
    const engine::AudioClipPtr clip = SoundClip(name);
    const std::span<const float> samples(clip->samples());
    // Played round twice, as a looping source plays it.
    std::vector<float> twice(samples.begin(), samples.end());
    // Joining two copies puts the seam in the middle, so a pause made up of a quiet end and a
    // quiet start is measured as one drop-out.
    twice.insert(twice.end(), samples.begin(), samples.end());
    const auto figures = testing_support::Analyse(twice, twice, clip->sampleRate());
    EXPECT_LT(figures.soundStartsAt, 0.05);
    EXPECT_LT(figures.longestDropOut, 0.03) << "silent from " << figures.dropOutAt << " s";
    // The step across the seam is no bigger than the steps inside the music.
    float largestStep = 0;
    // The music sets its own limit: if its biggest jump between neighbouring samples is 0.2, the
    // jump from the last sample back to the first may be 0.2 too.
    for (size_t i = 1; i < samples.size(); ++i) {
      largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    }
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
    // And the music is there throughout: every second of it is audible.
    for (size_t at = 0; at + clip->sampleRate() <= samples.size(); at += clip->sampleRate()) {
      // Only whole seconds are measured; a loop of 8.5 s is checked in eight windows and its last
      // half second is left out.
      EXPECT_GT(Rms(samples.subspan(at, clip->sampleRate())), 0.05)
          << "second " << at / clip->sampleRate();
    }
  }
}

TEST(GameSounds, EveryGameSoundNamePlaysItsClip) {
  for (const SoundNameMapping& mapping : GameSoundNames()) {
    SCOPED_TRACE(mapping.soundName);
    const engine::AudioClipPtr clip = SoundClip(mapping.soundName);
    ASSERT_NE(clip, nullptr);
    // Both names must give the same clip, and that clip carries the clip's name, not the game's
    // name for it.
    EXPECT_EQ(clip, SoundClip(mapping.clipName));
    EXPECT_EQ(clip->name(), mapping.clipName);
  }
  for (const char* gameName : {"backgroundMusic", "growUp", "levelComplete", "pickup", "wrongDoor",
                               "buttonClick", "backgroundMusic1", "backgroundMusic2"}) {
    EXPECT_NE(SoundClip(gameName), nullptr) << gameName;
  }
  // An unknown name and an empty one both answer null, so callers can ask for a name that may not
  // exist.
  EXPECT_EQ(SoundClip("backgroundMusic3"), nullptr);
  EXPECT_EQ(SoundClip(""), nullptr);
}

// An effect's clip answers its length and level before it is rendered; both must be what the
// rendering gives, or a clip would be cut short or mixed at the wrong level.
TEST(GameSounds, EffectsKnowTheirLengthAndPeakBeforeTheyAreRendered) {
  // Pairs a clip name with the function that renders it. The punch names count from 1 but Punch
  // counts from 0, so punch3 is Punch(2).
  const struct {
    const char* name;
    synth::Samples (*render)();
  } effects[] = {
      {"buttonClick", sounds::ButtonClick},
      {"punch1", [] { return sounds::Punch(0); }},
      {"punch3", [] { return sounds::Punch(2); }},
      {"pickup", sounds::Pickup},
      {"growUp", sounds::GrowUp},
      {"levelComplete", sounds::LevelComplete},
      {"levelFail", sounds::LevelFail},
      {"wrongDoor", sounds::WrongDoor},
  };
  for (const auto& effect : effects) {
    SCOPED_TRACE(effect.name);
    const synth::Samples rendered = effect.render();
    const engine::AudioClipPtr clip = SoundClip(effect.name);
    // Length and peak are asked for before samples(), so they are compared as the clip gives them
    // ahead of that call.
    EXPECT_EQ(clip->sampleCount(), static_cast<int64_t>(rendered.size()));
    EXPECT_NEAR(clip->peak(), Peak(rendered), 1e-6f);
    EXPECT_EQ(clip->samples(), rendered);
  }
}

// Repeatable rendering is what lets the test above compare a clip with a second rendering sample
// for sample. The three punches must still differ from one another.
TEST(GameSounds, RenderingIsDeterministicAndPunchesDiffer) {
  EXPECT_EQ(sounds::Punch(1), sounds::Punch(1));
  EXPECT_EQ(sounds::Punch(1), SoundClip("punch2")->samples());
  EXPECT_NE(sounds::Punch(0), sounds::Punch(1));
  EXPECT_NE(sounds::Punch(1), sounds::Punch(2));
}

}  // namespace
}  // namespace content
