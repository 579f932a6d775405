// The stage-end sequences, the developer keys, the settings controls and the canvas fit.
#include <gtest/gtest.h>

#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputService.h"
#include "engine/ui/UserInterface.h"
#include "tests/stage/StageTestScene.h"

namespace StageTest {
namespace {

// Counts by each child's own switch (activeSelf), so a child that is on still counts even if its
// holder is hidden. Only direct children are looked at.
int ActiveChildren(const engine::Ref<engine::SceneObject>& holder) {
  int active = 0;
  for (const engine::Transform* child : holder->transform().children()) {
    if (child->sceneObject().activeSelf()) ++active;
  }
  return active;
}

// Looks at the newest analytics line alone, so an event followed by another one no longer matches.
// The search text includes the closing quote: "level" would not match a line holding
// "level_completed". With no lines recorded the answer is false, and back() is never reached.
bool LastEventIs(const std::string& event) {
  const auto& lines = engine::Analytics().RecentLines();
  return !lines.empty() && lines.back().find("\"event\":\"" + event + "\"") != std::string::npos;
}

// The frame runs between key down and key up, so the controller gets one frame with the key held.
// The release is injected afterwards and takes effect for whatever frame the caller runs next.
void PressKey(engine::Engine& engine, engine::Key key) {
  engine::Input().InjectKeyDown(key);
  engine.RunFrame(kFrame);
  engine::Input().InjectKeyUp(key);
}

TEST_F(StageFlowTest, DeveloperKeysRunTheCompleteAndFailSequences) {
  struct Case {
    engine::Key key;
    const char* event;
    // Pointers to members let one loop body check different panels and emoji holders. They are
    // applied to ui() at each use, so they reach the controller of the scene opened in that pass.
    engine::Ref<engine::SceneObject> InGameUI::*panel;
    engine::Ref<engine::SceneObject> InGameUI::*emojis;
    bool confetti;
  };
  const Case cases[] = {
      {engine::Key::C, "level_completed", &InGameUI::levelCompletePanel,
       &InGameUI::happyEmojisHolder, true},
      {engine::Key::F, "level_failed", &InGameUI::levelFailPanel, &InGameUI::sadEmojisHolder,
       false},
  };
  const DeveloperKeysOn developer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    Open(1);
    // The scene builds both end panels hidden, so the panel is switched on by hand here. Otherwise
    // the later check that the key press hides it would pass even if the sequence never touched
    // it.
    ui().StartLevel();
    (ui().*c.panel)->SetActive(true);
    PressKey(engine, c.key);
    EXPECT_TRUE(LastEventIs(c.event));
    EXPECT_TRUE(ui().levelFinished);
    EXPECT_FALSE(ui().IsGameActive());
    EXPECT_FALSE((ui().*c.panel)->activeSelf()) << "hidden until the sequence shows it";
    // EmojiHolder builds three emojis, all on, so one left active shows that the sequence chose
    // one and switched the others off.
    EXPECT_EQ(ActiveChildren(ui().*c.emojis), 1);
    EXPECT_TRUE(ui().pauseButton->activeSelf());
    // A quarter second is 15 frames. The panel appears, and the pause button goes, somewhere in
    // that window and not on the frame of the key press.
    RunSeconds(0.25);
    EXPECT_TRUE((ui().*c.panel)->activeSelf());
    EXPECT_EQ(ui().confettiRain->activeSelf(), c.confetti);
    EXPECT_FALSE(ui().pauseButton->activeSelf());
    EXPECT_FALSE(ui().levelIndicator->activeSelf());
    EXPECT_FALSE(ui().progressSlider->sceneObject().activeSelf());
  }
}

TEST_F(StageFlowTest, CoinKeysCallTheirHooksOncePerPress) {
  const DeveloperKeysOn developer;
  Open(1);
  int added = 0, spawned = 0;
  ui().onAddCoinsKey = [&added] { ++added; };
  ui().onSpawnCoinsKey = [&spawned] { ++spawned; };
  PressKey(engine, engine::Key::Space);
  // Six more frames run after the press, so a hook that fired again on later frames would push the
  // count past one.
  RunSeconds(0.1);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(spawned, 0);
  ui().PauseGame();
  PressKey(engine, engine::Key::A);
  EXPECT_EQ(spawned, 1) << "read in every state";
  ui().onAddCoinsKey = nullptr;
  PressKey(engine, engine::Key::Space);  // unbound: nothing to call
}

TEST_F(StageFlowTest, WithoutTheFlagTheDeveloperKeysDoNothing) {
  Open(1);
  ui().StartLevel();
  // Both hooks raise one counter, since the test only needs to know that neither was called.
  int coinHooks = 0;
  ui().onAddCoinsKey = [&coinHooks] { ++coinHooks; };
  ui().onSpawnCoinsKey = [&coinHooks] { ++coinHooks; };
  for (const engine::Key key :
       {engine::Key::C, engine::Key::F, engine::Key::Space, engine::Key::A}) {
    SCOPED_TRACE(static_cast<int>(key));
    PressKey(engine, key);
    // The enabled sequences show their panel within 0.25 seconds, so waiting 0.3 would also reveal
    // one that was merely delayed.
    RunSeconds(0.3);
    EXPECT_FALSE(ui().levelFinished);
    EXPECT_FALSE(ui().levelCompletePanel->activeSelf());
    EXPECT_FALSE(ui().levelFailPanel->activeSelf());
    EXPECT_EQ(coinHooks, 0);
  }
}

TEST_F(StageFlowTest, TheSoundIconTurnsOffBelowAVolumeOfOneTwentieth) {
  const struct {
    float volume;
    // The limit itself counts as on: 0.05 keeps the icon on and 0.049 turns it off. The last case
    // goes from silent to 0.5, which checks the way back.
    bool iconOn;
  } cases[] = {{0.05f, true}, {0.049f, false}, {0.0f, false}, {0.5f, true}};
  Open(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    ui().volumeSlider->SetValue(c.volume);
    EXPECT_FLOAT_EQ(SaveLoadManager::GetSoundVolume(), c.volume);
    EXPECT_EQ(ui().soundIcon->sprite, c.iconOn ? ui().soundOnSprite : ui().soundOffSprite);
  }
}

TEST_F(StageFlowTest, TheStoredVolumeIsClampedOntoTheSliderAtStartUp) {
  const struct {
    float stored;
    float slider;
    bool iconOn;
    float storedAfter;  // the slider's change stores its value; a slider already there does not
  } cases[] = {{0.049f, 0.049f, false, 0.049f},
               {1.0f, 1.0f, true, 1.0f},
               {7.0f, 1.0f, true, 1.0f},
               {-2.0f, 0, false, -2.0f}};
  // A stored 7.0 clamps to 1.0, which moves the slider and so writes 1.0 to the store. A stored
  // -2.0 clamps to 0, where the slider already stands, so no change is raised and -2.0 stays
  // stored.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The value must be stored before the scene opens, because start-up reads it during the first
    // frame.
    SaveLoadManager::SetSoundVolume(c.stored);
    Open(1);
    EXPECT_FLOAT_EQ(ui().volumeSlider->value(), c.slider);
    EXPECT_FLOAT_EQ(SaveLoadManager::GetSoundVolume(), c.storedAfter);
    EXPECT_EQ(ui().soundIcon->sprite, c.iconOn ? ui().soundOnSprite : ui().soundOffSprite);
  }
}

TEST_F(StageFlowTest, TheHapticsToggleFlipsTheStoredSwitchAndItsLook) {
  // Starting from a stored "off" makes the expected order on, then off, whatever the default is.
  SaveLoadManager::SetHapticState(false);
  Open(1);
  EXPECT_FALSE(engine::Haptics().hapticsEnabled());
  EXPECT_EQ(ui().hapticFillImage->sprite, ui().fillToggleOffSprite);
  const struct {
    bool on;
    glm::vec2 handleAt;
  } expected[] = {{true, {45.0f, -5.4f}}, {false, {-45.0f, -5.4f}}};
  for (const auto& e : expected) {
    ui().ToggleHaptic();
    EXPECT_EQ(SaveLoadManager::GetHapticState(), e.on);
    EXPECT_EQ(ui().hapticIsOn, e.on);
    EXPECT_EQ(engine::Haptics().hapticsEnabled(), e.on);
    EXPECT_EQ(ui().hapticFillImage->sprite,
              e.on ? ui().fillToggleOnSprite : ui().fillToggleOffSprite);
    EXPECT_EQ(ui().hapticHandleImage->sprite,
              e.on ? ui().handleToggleOnSprite : ui().handleToggleOffSprite);
    const glm::vec2 at = engine::RectOf(ui().hapticHandleImage->sceneObject()).anchoredPosition();
    EXPECT_NEAR(at.x, e.handleAt.x, 1e-4f);
    EXPECT_NEAR(at.y, e.handleAt.y, 1e-4f);
    // Notifications are toggled once per pass as well, so the two switches stay in phase and must
    // show the same handle sprite.
    ui().ToggleNotification();
    EXPECT_EQ(ui().notificationHandleImage->sprite, ui().hapticHandleImage->sprite);
  }
}

// The choice depends on height divided by width. A ratio of 1.5 gives a reference width of 4100,
// 1.6 up to 1.949 gives 3000, and from 1.95 on it is 2560. The values on either side of 1.95 fix
// that limit as inclusive; the reference height stays 1440 throughout.
TEST_F(StageFlowTest, TheCanvasReferenceFollowsTheScreenShape) {
  const struct {
    glm::ivec2 screen;
    glm::vec2 reference;
  } cases[] = {{{1000, 1500}, {4100, 1440}},
               {{1000, 1600}, {3000, 1440}},
               {{1000, 1949}, {3000, 1440}},
               {{1000, 1950}, {2560, 1440}},
               {{1080, 2400}, {2560, 1440}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen.y);
    engine::UserInterface().SetScreenSize(c.screen);
    Open(1);
    const glm::vec2 reference =
        ui().sceneObject().GetComponent<engine::Canvas>()->referenceResolution;
    EXPECT_EQ(reference, c.reference);
  }
}

}  // namespace
}  // namespace StageTest
