/*
 * Runs AudioManager in a real engine with an in-memory store and reads the results back from the
 * audio sources it attaches to its sounds. The fixture registers four sounds: 0 and 1 share one
 * name, 2 and 3 are the background loops, and the tests rely on these indices. The stored volume
 * reaches the manager through SaveLoadManager, whose store is shared static state, so the fixture
 * sets it before it creates the manager and clears it when the test ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "persistence/SaveLoadManager.h"
#include "presentation/AudioManager.h"

namespace {

// Builds a clip of constant samples at 8000 per second, so 0.1 s gives 800 samples and 5 s gives
// 40000.
engine::AudioClipPtr Tone(const char* name, float seconds) {
  return engine::AudioClip::FromFloat(
      name, 8000, std::vector<float>(static_cast<size_t>(8000 * seconds), 0.1f));
}

struct AudioManagerTest : ::testing::Test {
  // Declared first so that it exists before the constructor body creates objects, and is destroyed
  // after the store.
  engine::Engine engine;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
  AudioManager* manager = nullptr;

  AudioManagerTest() {
    SaveLoadManager::UseStore(store.get());
    std::vector<AudioManager::Sound> sounds = {
        {.volume = 0.8f, .name = "buttonClick", .clip = Tone("click", 0.1f), .pitch = 1},
        {.volume = 0.3f, .name = "buttonClick", .clip = Tone("other click", 0.1f), .pitch = 1},
        {.volume = 1.0f, .name = "backgroundMusic1", .clip = Tone("m1", 5), .loop = true},
        {.volume = 1.0f, .name = "backgroundMusic2", .clip = Tone("m2", 5), .loop = true},
    };
    manager = &engine::CreateObject("audio").AddComponent<AudioManager>(std::move(sounds));
  }
  // SaveLoadManager holds a raw pointer to the store. This body runs before the members are
  // destroyed, so the pointer is gone before the store is.
  ~AudioManagerTest() override { SaveLoadManager::UseStore(nullptr); }
};

TEST_F(AudioManagerTest, EverySoundGetsItsOwnSourceAndTheFirstNameWins) {
  EXPECT_EQ(AudioManager::instance, manager);
  EXPECT_EQ(manager->sceneObject().GetComponents<engine::AudioSource>().size(), 4u);
  manager->Play("buttonClick");
  EXPECT_TRUE(manager->sounds[0].source->isPlaying());
  EXPECT_FALSE(manager->sounds[1].source->isPlaying());
}

TEST_F(AudioManagerTest, PitchIsRandomisedAroundTheChosenPitch) {
  const struct {
    float randomize;
    std::optional<float> target;
    // The spread is a share of the chosen pitch, not a fixed amount: 0.1 around 2.0 allows 1.8 to
    // 2.2. Without a target the range centres on 1, and a spread of 0 leaves exactly 1.
    float low, high;
  } cases[] = {{0.1f, std::nullopt, 0.9f, 1.1f}, {0.1f, 2.0f, 1.8f, 2.2f}, {0, std::nullopt, 1, 1}};
  for (const auto& c : cases) {
    // The pitch is drawn at random, so one call could land in range by luck; fifty draws make a
    // wrong range likely to show.
    for (int i = 0; i < 50; ++i) {
      manager->Play("buttonClick", c.randomize, c.target);
      const float pitch = manager->sounds[0].source->pitch();
      ASSERT_GE(pitch, c.low - 1e-5f);
      ASSERT_LE(pitch, c.high + 1e-5f);
    }
  }
}

TEST_F(AudioManagerTest, TheStoredVolumeScalesEverySourceAndIsClamped) {
  const struct {
    float stored;
    float expectedClick;
  } cases[] = {{0.5f, 0.4f}, {1.0f, 0.8f}, {7.0f, 0.8f}, {-3.0f, 0.0f}};
  for (const auto& c : cases) {
    SaveLoadManager::SetSoundVolume(c.stored);
    manager->ChangeVolume();
    EXPECT_NEAR(manager->sounds[0].source->volume(), c.expectedClick, 1e-5f) << c.stored;
  }
}

TEST_F(AudioManagerTest, AFadeOutTakesOverFromARunningFadeIn) {
  manager->sounds[0].volume = 1;
  manager->FadeIn("buttonClick");
  for (int i = 0; i < 30; ++i) engine.RunFrame(1.0 / 60);  // half a second: five steps
  const float reached = manager->sounds[0].source->volume();
  // Five steps of 0.05 make 0.25, and the tolerance allows one step more or less.
  EXPECT_NEAR(reached, 0.25f, 0.051f);
  manager->FadeOut("buttonClick");
  engine.RunFrames(120);
  EXPECT_FALSE(manager->sounds[0].isFadingIn);
  EXPECT_LE(manager->sounds[0].source->volume(), 1e-4f);
}

TEST_F(AudioManagerTest, DefaultBackgroundMusicNeverPlaysTwoLoopsAtOnce) {
  for (int i = 0; i < 20; ++i) {
    manager->setBackgroundSound(true);
    // The two flags add up to 0, 1 or 2, so an overlap and a silence both fail. The sound is never
    // switched off between rounds, so a newly picked loop has to replace the running one.
    const int playing =
        manager->sounds[2].source->isPlaying() + manager->sounds[3].source->isPlaying();
    ASSERT_EQ(playing, 1);
    ASSERT_TRUE(manager->currentBackground == "backgroundMusic1" ||
                manager->currentBackground == "backgroundMusic2");
  }
}

TEST_F(AudioManagerTest, AMissingNameOnlyWarns) {
  engine::ScopedLogCapture log;
  manager->Play("nothing");
  manager->Stop("nothing");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_NE(log.Text().find("ses yok : nothing"), std::string::npos);
}

}  // namespace
