/*
 * Exercises audio sources, one-shots, listeners and mixing with no sound device open, so playback
 * is followed by the clock alone. A test gives a source a clip of known length, runs frames until
 * enough unscaled time has passed, then asks whether it still plays and at what position.
 * One-shots, the active listener and the mix level are read from the audio service, which sources
 * and one-shots share. The clip tests at the end need no engine.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

// The sample count is seconds times rate: 0.5 s at 8000 gives 4000 samples, all at the same quiet
// level of 0.1.
AudioClipPtr ClipOfSeconds(double seconds, int sampleRate = 8000) {
  return AudioClip::FromFloat("test", sampleRate,
                              std::vector<float>(static_cast<size_t>(seconds * sampleRate), 0.1f));
}

class HeadlessAudio : public ::testing::Test {
 protected:
  // Frames until `seconds` of unscaled time have passed since the call.
  void RunSeconds(double seconds) {
    // Unscaled time keeps this loop finite when the time scale is 0. The small slack keeps
    // rounding in the summed frame times from costing an extra frame. A run can overshoot by up to
    // a frame, about 0.017 s, which is why positions are compared within 0.02.
    const double until = Time().unscaledTime() + seconds - 1e-9;
    while (Time().unscaledTime() < until) engine.RunFrame(kFrame);
  }
  AudioSource& MakeSource(const AudioClipPtr& clip) {
    auto& source = CreateObject("speaker").AddComponent<AudioSource>();
    source.SetClip(clip);
    return source;
  }

  Engine engine;
};

TEST_F(HeadlessAudio, SourcePlaysForTheClipLengthOverPitch) {
  struct Case {
    float pitch;
    double heardFor;
  };
  // Pitch 2 plays 0.5 s of clip in 0.25 s. Each case looks 0.05 s before the expected end and
  // again about 0.05 s after it.
  for (const Case& c : {Case{1, 0.5}, Case{2, 0.25}, Case{0.5, 1.0}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource& source = MakeSource(ClipOfSeconds(0.5));
    source.SetPitch(c.pitch);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    RunSeconds(c.heardFor - 0.05);
    EXPECT_TRUE(source.isPlaying());
    RunSeconds(0.1);
    EXPECT_FALSE(source.isPlaying());
  }
}

TEST_F(HeadlessAudio, PitchChangedMidwayCountsFromWhereThePlaybackIs) {
  AudioSource& source = MakeSource(ClipOfSeconds(1.0));
  source.Play();
  RunSeconds(0.5);  // half the clip heard
  source.SetPitch(2);
  RunSeconds(0.2);  // 0.4 s more of the clip
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.9, 0.02);
  RunSeconds(0.1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, SoundKeepsTimeWhileTheGameIsPaused) {
  AudioSource& source = MakeSource(ClipOfSeconds(0.5));
  Time().SetTimeScale(0);
  source.Play();
  RunSeconds(0.6);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, PlayRestartsFromTheStartAndStopEndsAtOnce) {
  AudioSource& source = MakeSource(ClipOfSeconds(0.5));
  source.Play();
  RunSeconds(0.4);
  // By the second check 0.8 s have passed since the first Play, longer than the clip, so only a
  // real restart can leave it playing at 0.4.
  source.Play();
  RunSeconds(0.4);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.4, 0.02);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0);
}

TEST_F(HeadlessAudio, LoopingPlaysUntilStoppedAndUnloopingFinishesThePass) {
  AudioSource& source = MakeSource(ClipOfSeconds(0.5));
  source.SetLoop(true);
  source.Play();
  RunSeconds(1.6);
  EXPECT_TRUE(source.isPlaying());
  // 1.6 s is three full passes of 0.5 s plus 0.1 s into the fourth.
  EXPECT_NEAR(source.time(), 0.1, 0.02);
  source.SetLoop(false);
  // From 0.1 the pass reaches 0.45 and is still heard; the next 0.1 s carries it beyond 0.5, where
  // it now ends.
  RunSeconds(0.35);
  EXPECT_TRUE(source.isPlaying());
  RunSeconds(0.1);
  EXPECT_FALSE(source.isPlaying());
  // A voice that has run out stays ended when looping comes back on.
  source.SetLoop(true);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, OnlyAnEnabledSourceOnAnActiveObjectPlays) {
  AudioSource& source = MakeSource(ClipOfSeconds(2));
  source.Play();
  source.sceneObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  // Play on an inactive object, and further down on a disabled source, must leave the source not
  // playing.
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  source.sceneObject().SetActive(true);
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  source.SetEnabled(true);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(HeadlessAudio, ChangingTheClipStopsAndNoClipNeverPlays) {
  AudioSource& source = MakeSource(ClipOfSeconds(2));
  source.Play();
  source.SetClip(ClipOfSeconds(2));
  EXPECT_FALSE(source.isPlaying());
  source.SetClip(nullptr);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  // A clip with no samples has zero length, so there is nothing to play, just as with a null clip.
  source.SetClip(AudioClip::FromFloat("empty", 8000, {}));
  source.Play();
  EXPECT_FALSE(source.isPlaying());
}

// Volume is held to 0..1 and pitch to 0..Voice::kMaxPitch. Values outside are moved to the nearest
// limit, not rejected: 1.7 becomes 1 and -1 becomes 0.
TEST_F(HeadlessAudio, SettingsAreClampedToWhatADeviceAccepts) {
  AudioSource& source = MakeSource(ClipOfSeconds(1));
  source.SetVolume(1.7f);
  source.SetPitch(-1);
  EXPECT_EQ(source.volume(), 1);
  EXPECT_EQ(source.pitch(), 0);
  source.SetVolume(-0.5f);
  source.SetPitch(12);
  EXPECT_EQ(source.volume(), 0);
  EXPECT_EQ(source.pitch(), Voice::kMaxPitch);
  Audio().SetMasterVolume(3);
  EXPECT_EQ(Audio().masterVolume(), 1);
}

TEST_F(HeadlessAudio, OneShotAtAPointPlaysOnceAndIsReleased) {
  const AudioClipPtr clip = ClipOfSeconds(0.3);
  PlayClipAtPoint(clip, {4, 0, -2}, 0.6f);
  // A null clip is skipped without an entry, so the list below holds one one-shot, not two.
  PlayClipAtPoint(nullptr, {0, 0, 0});
  engine.RunFrame(kFrame);
  {
    // Kept in its own block so that the list is gone, with any hold it has on the clip, before the
    // use count is read at the end.
    const auto playing = Audio().PlayingOneShots();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].clip, clip);
    EXPECT_EQ(playing[0].position, glm::vec3(4, 0, -2));
    EXPECT_FLOAT_EQ(playing[0].volume, 0.6f);
  }
  // With the first frame this makes about 0.27 s of a 0.3 s clip, so it is still listed; the next
  // 0.1 s finishes it.
  RunSeconds(0.25);
  EXPECT_EQ(Audio().PlayingOneShots().size(), 1u);
  RunSeconds(0.1);
  EXPECT_TRUE(Audio().PlayingOneShots().empty());
  // The service gave up its hold on the clip once it had played.
  EXPECT_EQ(clip.use_count(), 1);
}

TEST_F(HeadlessAudio, OneShotOutlivesTheObjectThatPlayedIt) {
  AudioSource& source = MakeSource(ClipOfSeconds(1));
  // The one-shot is given a clip and a position, not the source, so it does not depend on the
  // speaker object destroyed next.
  PlayClipAtPoint(source.clip(), source.transform().position());
  Destroy(source.sceneObject());
  engine.RunFrame(kFrame);
  EXPECT_EQ(Audio().PlayingOneShots().size(), 1u);
}

TEST_F(HeadlessAudio, TheLastEnabledListenerHears) {
  EXPECT_EQ(Audio().listener(), nullptr);
  auto& first = CreateObject("camera").AddComponent<AudioListener>();
  auto& second = CreateObject("other camera").AddComponent<AudioListener>();
  EXPECT_EQ(Audio().listener(), &second);
  second.SetEnabled(false);
  EXPECT_EQ(Audio().listener(), &first);
  Destroy(first.sceneObject());
  engine.RunFrame(kFrame);
  // No fallback is left: the first listener is destroyed and the second is still disabled.
  EXPECT_EQ(Audio().listener(), nullptr);
}

TEST_F(HeadlessAudio, NothingOpensADeviceUnlessAsked) {
  MakeSource(ClipOfSeconds(1)).Play();
  PlayClipAtPoint(ClipOfSeconds(1), {0, 0, 0});
  engine.RunFrames(3);
  EXPECT_FALSE(Audio().hasDevice());
}

TEST_F(HeadlessAudio, PilesOfOneShotsNeverPushTheMixPastTheCeiling) {
  // Music at 0.2 of full scale, then a crowd's worth of punches and deaths in one frame.
  const auto loud = [](const char* name) {
    return AudioClip::FromFloat(name, 8000, std::vector<float>(8000, 0.9f));
  };
  AudioSource& music =
      MakeSource(AudioClip::FromFloat("music", 8000, std::vector<float>(8000, 0.5f)));
  music.SetVolume(0.4f);
  music.SetLoop(true);
  music.Play();
  const AudioClipPtr punch = loud("punch");
  const AudioClipPtr death = loud("death");
  // Twenty copies of each clip, each peaking at 0.9 * 0.7 = 0.63, would add up to about 25 times
  // full scale if all were let through.
  for (int i = 0; i < 40; ++i) PlayClipAtPoint(i % 2 ? punch : death, {0, 0, 0}, 0.7f);
  engine.RunFrame(kFrame);
  EXPECT_LE(Audio().MixLevel(), AudioService::kPeakCeiling + 1e-4f);
  const auto playing = Audio().PlayingOneShots();
  ASSERT_FALSE(playing.empty());
  // The first punch still lands at full volume; what did not fit was turned down or left out.
  EXPECT_FLOAT_EQ(playing.front().volume, 0.7f);
  // Two different clips are in play, so the limit on copies of one clip applies twice.
  EXPECT_LE(playing.size(), static_cast<size_t>(2 * AudioService::kMostCopiesOfAClip));
}

TEST_F(HeadlessAudio, LoudSourcesTogetherAreTurnedDownUntilTheyStop) {
  std::vector<AudioSource*> jingles;
  for (int i = 0; i < 3; ++i) {
    jingles.push_back(
        &MakeSource(AudioClip::FromFloat("jingle", 8000, std::vector<float>(4000, 0.8f))));
    jingles.back()->Play();
  }
  // MixLevel is the sum before the gain, so the gain must bring the product down to exactly the
  // ceiling.
  EXPECT_NEAR(Audio().mixGain() * Audio().MixLevel(), AudioService::kPeakCeiling, 1e-3f);
  // The clips last 4000 / 8000 = 0.5 s, which leaves a full second for the gain to return to 1.
  RunSeconds(1.5);
  EXPECT_FLOAT_EQ(Audio().mixGain(), 1.0f);
}

TEST_F(HeadlessAudio, ADeferredClipIsNeverMadeWithoutADevice) {
  // Captured by reference in the maker, so it has to be declared before the clip that holds the
  // maker.
  bool made = false;
  const AudioClipPtr music = AudioClip::Deferred("music", 8000, 16000, [&made] {
    made = true;
    return std::vector<float>(16000, 0.1f);
  });
  AudioSource& source = MakeSource(music);
  source.SetLoop(true);
  source.Play();
  RunSeconds(0.5);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5, 0.02);
  // The length comes from the stated count, 16000 / 8000 = 2 s, and needs no samples to exist.
  EXPECT_DOUBLE_EQ(music->length(), 2.0);
  EXPECT_FALSE(music->prepared());
  EXPECT_FALSE(made);
}

TEST(AudioClip, KeepsItsSamplesAndKnowsItsLength) {
  const int16_t pcm[] = {0, 16384, -32768, 32767};
  const AudioClipPtr clip = AudioClip::FromPcm16("pcm", 4, pcm);
  EXPECT_DOUBLE_EQ(clip->length(), 1.0);
  // Samples are divided by 32768, so -32768 becomes exactly -1 while 32767 stays just below 1. The
  // peak of 1 further down therefore comes from the negative sample: it is measured on absolute
  // values.
  EXPECT_EQ(clip->samples(), (std::vector<float>{0, 0.5f, -1, 32767 / 32768.0f}));
  EXPECT_THROW(AudioClip::FromFloat("bad", 0, {0.0f}), std::invalid_argument);
  EXPECT_FLOAT_EQ(clip->peak(), 1.0f);
}

TEST(AudioClip, ADeferredClipIsMadeOnceToItsStatedLength) {
  int made = 0;
  const AudioClipPtr clip = AudioClip::Deferred("later", 4, 6, [&made] {
    ++made;
    return std::vector<float>{0.5f, -0.25f};
  });
  EXPECT_EQ(clip->sampleCount(), 6);
  EXPECT_FLOAT_EQ(clip->peak(), 0.0f);  // nothing to hear yet
  clip->Prepare();
  clip->Prepare();
  // The maker returned 2 samples where 6 were promised. The rest is filled with silence, so the
  // length known beforehand stays true, and the second Prepare does not run the maker again.
  EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f, -0.25f, 0, 0, 0, 0}));
  EXPECT_TRUE(clip->ready());
  EXPECT_FLOAT_EQ(clip->peak(), 0.5f);
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace engine
