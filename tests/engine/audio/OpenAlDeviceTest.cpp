// The OpenAL path, on OpenAL Soft's "null" driver: the real library mixes, but no sound card is
// opened and nothing is heard (the master volume is 0 besides, should the driver choice ever be
// ignored). Skipped where the library has no such driver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <future>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

AudioClipPtr Tone(double seconds) {
  const int rate = 22050;
  std::vector<float> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 50 < 25) ? 0.2f : -0.2f;
  return AudioClip::FromFloat("tone", rate, std::move(samples));
}

class OpenAlDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 1);
    Audio().SetMasterVolume(0);
    if (!Audio().UseDevice()) GTEST_SKIP() << "OpenAL Soft has no null driver here";
  }
  ScopedLogCapture log;  // every OpenAL error is a warning
  Engine engine;
};

TEST_F(OpenAlDevice, SourcesPlayStopAndSurviveADeviceSwitch) {
  auto& source = CreateObject("speaker").AddComponent<AudioSource>();
  source.SetClip(Tone(5));
  source.SetSpatial(true);
  source.Play();
  engine.RunFrame(1.0 / 60);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());

  source.SetLoop(true);
  source.Play();
  Audio().UseSilence();
  EXPECT_FALSE(Audio().hasDevice());
  EXPECT_TRUE(source.isPlaying());
  ASSERT_TRUE(Audio().UseDevice());
  EXPECT_TRUE(source.isPlaying());
  source.SetClip(Tone(1));  // swapping the buffer of a source that was playing
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.Text();
}

TEST_F(OpenAlDevice, ADeferredClipStartsOnTheDeviceWhereItsClockIs) {
  std::promise<void> allowed;
  std::shared_future<void> allow = allowed.get_future().share();
  const AudioClipPtr music = AudioClip::Deferred("music", 22050, 22050 * 4, [allow] {
    allow.wait();
    return std::vector<float>(22050 * 4, 0.1f);
  });
  auto& source = CreateObject("speaker").AddComponent<AudioSource>();
  source.SetClip(music);
  source.SetLoop(true);
  source.Play();
  for (int i = 0; i < 30; ++i) engine.RunFrame(1.0 / 60);
  // Still being made: the source keeps time on its clock meanwhile.
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5, 0.02);
  allowed.set_value();
  music->samples();
  engine.RunFrame(1.0 / 60);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5 + 1.0 / 60, 0.05);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.Text();
}

TEST_F(OpenAlDevice, OneShotsPlayOnTheDevice) {
  Audio().SetRolloff({.referenceDistance = 5, .maxDistance = 50});
  for (int i = 0; i < 3; ++i) PlayClipAtPoint(Tone(5), {static_cast<float>(i), 0, 10});
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(Audio().PlayingOneShots().size(), 3u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.Text();
}

}  // namespace
}  // namespace engine
