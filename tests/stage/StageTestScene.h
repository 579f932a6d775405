/*
 * Provides the fixture and the scene builder that the stage interface tests share. The fixture
 * points SaveLoadManager at its own store and registers the same builder for every stage number,
 * but opens nothing. A test first stores whatever start-up should read, then calls Open, which
 * builds the scene and runs the frame in which the controller starts. After that it acts through
 * ui() and moves time on with RunSeconds. Each scene load builds new objects, while the store
 * carries the saved values over to the next controller.
 */
#pragma once
// Ten stage scenes, each a canvas holding a stage controller with the smallest set of
// interface objects it drives, over an in-memory save store.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "persistence/SaveLoadManager.h"
#include "stage/InGameUI.h"

namespace StageTest {

constexpr int kStageCount = 10;
// More than one is needed, or a sequence that picks a single emoji would look the same as one that
// leaves all of them on.
constexpr int kEmojiAlternatives = 3;
constexpr double kFrame = 1.0 / 60.0;

// The developer keys work while one of these lives (the --developer-keys flag).
struct DeveloperKeysOn {
  DeveloperKeysOn() { InGameUI::developerKeys = true; }
  // Clears the shared flag on every way out of a test, including an early return from a failed
  // ASSERT. It sets false rather than the earlier value, so use one at a time.
  ~DeveloperKeysOn() { InGameUI::developerKeys = false; }
  // A copy would clear the flag at its own end while the first object was still alive.
  DeveloperKeysOn(const DeveloperKeysOn&) = delete;
  DeveloperKeysOn& operator=(const DeveloperKeysOn&) = delete;
};

// Every call allocates a separate sprite, so comparing sprite pointers in the tests tells the on
// and off pictures apart.
inline engine::SpritePtr NamedSprite(const char* name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

inline engine::SceneObject& Element(const char* name, engine::SceneObject& parent,
                                    bool active = true) {
  engine::SceneObject& object = engine::CreateUiElement(name, &parent.transform()).sceneObject();
  object.SetActive(active);
  return object;
}

// The holder and all its emojis start on, so the tests can see a sequence switching some of them
// off.
inline engine::SceneObject& EmojiHolder(const char* name, engine::SceneObject& parent) {
  engine::SceneObject& holder = Element(name, parent, true);
  for (int i = 0; i < kEmojiAlternatives; ++i) Element("emoji", holder, true);
  return holder;
}

// Runs once for each load of a stage, so every load, a retry included, gets a new controller with
// these starting states.
inline void BuildStageScene() {
  engine::SceneObject& root = engine::CreateUiElement("canvas").sceneObject();
  root.AddComponent<engine::Canvas>();
  InGameUI& ui = root.AddComponent<InGameUI>();
  // The references can be filled in after the component is added, because the controller's
  // start-up waits for the first frame. They must all be set before that frame runs.
  ui.levelCountOfGame = kStageCount;
  ui.levelIndicator = &Element("levelIndicator", root);
  ui.levelText = &Element("levelText", root).AddComponent<engine::TextLabel>();
  // Panels that appear later are built hidden, and what is visible at the start of a stage is
  // built on. Tests depend on this when they check that a call changed something.
  ui.pausePanel = &Element("pausePanel", root, false);
  ui.tapToStartPanel = &Element("tapToStartPanel", root);
  ui.levelCompletePanel = &Element("levelCompletePanel", root, false);
  ui.levelFailPanel = &Element("levelFailPanel", root, false);
  ui.pauseButton = &Element("pauseButton", root);
  ui.confettiRain = &Element("confettiRain", root, false);
  ui.happyEmojisHolder = &EmojiHolder("happyEmojis", root);
  ui.sadEmojisHolder = &EmojiHolder("sadEmojis", root);
  ui.progressSlider = &Element("progress", root).AddComponent<engine::Slider>();
  ui.bossHPBar = &Element("bossHP", root).AddComponent<engine::Slider>();
  ui.transitionCircleAnim = &Element("transition", root).AddComponent<engine::Animator>();
  ui.soundIcon = &Element("soundIcon", root).AddComponent<engine::Image>();
  ui.soundOnSprite = NamedSprite("soundOn");
  ui.soundOffSprite = NamedSprite("soundOff");
  ui.volumeSlider = &Element("volume", root).AddComponent<engine::Slider>();
  ui.hapticHandleImage = &Element("hapticHandle", root).AddComponent<engine::Image>();
  ui.hapticFillImage = &Element("hapticFill", root).AddComponent<engine::Image>();
  ui.notificationHandleImage = &Element("notificationHandle", root).AddComponent<engine::Image>();
  ui.notificationFillImage = &Element("notificationFill", root).AddComponent<engine::Image>();
  ui.fillToggleOnSprite = NamedSprite("fillOn");
  ui.fillToggleOffSprite = NamedSprite("fillOff");
  ui.handleToggleOnSprite = NamedSprite("handleOn");
  ui.handleToggleOffSprite = NamedSprite("handleOff");
}

class StageFlowTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the store declared last is ready to use.
  // Scene numbers start at 1, matching the stored stage numbers.
  StageFlowTest() {
    SaveLoadManager::UseStore(store.get());
    for (int i = 1; i <= kStageCount; ++i) {
      engine.scenes().Register(i, "stage " + std::to_string(i), BuildStageScene);
    }
  }
  // Takes the store away from SaveLoadManager before the members are destroyed, so no pointer to a
  // dead store is left for the next test.
  ~StageFlowTest() override { SaveLoadManager::UseStore(nullptr); }

  // Builds the scene and runs its first frame, which runs the controller's start-up.
  void Open(int scene) {
    engine.scenes().LoadNow(scene);
    engine.RunFrame(kFrame);
  }
  void RunSeconds(double seconds) {
    // Rounds to the nearest frame, so a quotient just below a whole number does not lose one: 0.25
    // seconds gives 15 frames. Anything shorter than half a frame runs none.
    const long long frames = std::llround(seconds / kFrame);
    for (long long i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
  // Needs a scene opened before it. Call it again after a load instead of keeping the reference,
  // since the new scene brings its own controller.
  static InGameUI& ui() { return *InGameUI::instance; }
  static float timeScale() { return engine::Time().timeScale(); }
  int activeScene() { return engine.scenes().activeSceneIndex(); }
  // The displayed number can only be counted up, one step at a time, so a value below the current
  // one leaves it unchanged. Call this before Open for start-up to see it.
  void StoreStage(int lastPlayed, int displayed) {
    SaveLoadManager::SetLastPlayedLevel(lastPlayed);
    while (SaveLoadManager::GetFakeLevel() < displayed) SaveLoadManager::IncreaseFakeLevel();
  }

  engine::Engine engine;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
};

}  // namespace StageTest
