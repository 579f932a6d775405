// What a player hears, recorded: a short autoplay run with the sound going through OpenAL
// Soft's own file output, checked as a listener would check it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "tests/app/ProgramRunner.h"
#include "tests/support/MixAnalysis.h"

namespace {

TEST(AudioRecording, AutoplayMixIsUnbrokenUnclippedAndCentred) {
  const auto folder = std::filesystem::path(::testing::TempDir()) /
                      ("fistfall-audio-recording-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto wave = folder / "mix.wav";
  const auto config = folder / "alsoft.conf";
  std::ofstream(config) << "[general]\ndrivers=wave\n[wave]\nfile=" << wave.string() << "\n";

  // OpenAL keeps a few allocations to the end of the process; they are not ours.
  const auto run = testing_support::RunFistfall(
      "--headless --audio --autoplay --seconds 12 --data-dir " + (folder / "save").string(),
      "ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=wave ALSOFT_CONF=" + config.string());
  ASSERT_EQ(run.status, 0) << run.output;
  const auto recording = testing_support::ReadStereoWave(wave.string());
  ASSERT_TRUE(recording) << "no stereo recording at " << wave << "\n" << run.output;
  const size_t rate = static_cast<size_t>(recording->sampleRate);
  ASSERT_GT(recording->left.size(), rate * 10);

  // The music begins while the stage waits for the first tap (a slow, sanitised build on a busy
  // machine takes seconds to make it), and from then on the mix never drops out.
  const auto whole =
      testing_support::Analyse(recording->left, recording->right, recording->sampleRate);
  ASSERT_GE(whole.soundStartsAt, 0.0);
  ASSERT_LT(whole.soundStartsAt, 8.0) << "no music within 8 s";
  const std::span<const float> left(recording->left), right(recording->right);
  const size_t from = static_cast<size_t>((whole.soundStartsAt + 0.25) * static_cast<double>(rate));
  ASSERT_GT(left.size(), from + rate * 3) << "under 3 s of music recorded";
  const auto figures =
      testing_support::Analyse(left.subspan(from), right.subspan(from), recording->sampleRate);
  EXPECT_LT(figures.soundStartsAt, 0.05);
  EXPECT_LT(figures.longestDropOut, 0.03)
      << "silent from " << static_cast<double>(from) / rate + figures.dropOutAt << " s";
  EXPECT_LT(whole.peakDb, -1.0);
  EXPECT_NEAR(figures.leftRmsDb, figures.rightRmsDb, 1.5);
  std::filesystem::remove_all(folder);
}

}  // namespace
