/*
 * Drives one engine frame by frame: scene time moves when a test calls Run, Tap or PressKey. A
 * test stores its progress first, then calls Boot, which loads the boot scene and gives it 0.1 s
 * to reach the stored stage, and then StartPlaying. Elements are found by name in the current
 * world, and their screen corners tell the pointer where to press. Saves go through
 * SaveLoadManager's shared store pointer, which the fixture aims at its own store.
 */
#pragma once
// The real stage scenes over an in-memory save store, played headless through the pointer and
// the keyboard as a player would: boot, taps on named elements, key presses.
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include "content/Scenes.h"
#include "content/stage/StageData.h"
#include "content/stage/StageScene.h"
#include "economy/CurrenciesHandler.h"
#include "enemies/EnemyGroupBehaviour.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/input/Joystick.h"
#include "engine/render/RenderScene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UserInterface.h"
#include "persistence/RemoteHelper.h"
#include "persistence/SaveLoadManager.h"
#include "presentation/AudioManager.h"
#include "presentation/MessageManager.h"
#include "presentation/PressGuard.h"
#include "stage/CameraHandler.h"
#include "stage/GameManager.h"
#include "stage/InGameUI.h"
#include "tests/stage/StageTestScene.h"
#include "tests/support/TestFrame.h"

namespace stage_scene_test {

// GoogleTest makes a new fixture for each test, so progress saved by one test is not seen by the
// next.
class StageSceneTest : public ::testing::Test {
 protected:
  StageSceneTest() {
    SaveLoadManager::UseStore(store.get());
    content::RegisterScenes(engine.scenes());
  }
  // The body runs before the members are destroyed, so SaveLoadManager has let go of the store by
  // the time it is freed.
  ~StageSceneTest() override { SaveLoadManager::UseStore(nullptr); }

  void Run(double seconds) {
    // Rounding keeps a quotient that falls just under a whole number from losing a frame.
    const long long frames = std::llround(seconds / kFrame);
    for (long long i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
  // Starts the program as the game does: the boot scene first.
  void Boot() {
    engine.scenes().LoadNow(content::kBootSceneIndex);
    Run(0.1);
  }
  // Call before Boot, which opens the stored stage. The displayed number can only be raised here:
  // a value at or below the current one leaves it as it is.
  void StoreProgress(int lastPlayed, int displayed) {
    SaveLoadManager::SetLastPlayedLevel(lastPlayed);
    while (SaveLoadManager::GetFakeLevel() < displayed) SaveLoadManager::IncreaseFakeLevel();
  }

  static engine::SceneObject& Find(const char* name) {
    engine::SceneObject* found = engine::CurrentWorld().FindObject(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  static glm::vec2 CentreOf(const char* name) {
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
    const auto corners = engine::RectOf(Find(name)).ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
  }
  // Press and release get a frame each, so the interface sees two separate events; the move comes
  // first so that the pointer is already in place.
  void Tap(glm::vec2 at) {
    engine::Input().InjectPointerMove(at);
    engine::Input().InjectPointerDown(at);
    engine.RunFrame(kFrame);
    engine::Input().InjectPointerUp(at);
    engine.RunFrame(kFrame);
  }
  void Tap(const char* name) { Tap(CentreOf(name)); }
  // A panel just shown lets no press through for a moment.
  void WaitOutPressGuard() { Run(PressGuard::kSeconds); }
  void PressKey(engine::Key key) {
    engine::Input().InjectKeyDown(key);
    engine.RunFrame(kFrame);
    engine::Input().InjectKeyUp(key);
    engine.RunFrame(kFrame);
  }
  // Taps to start and plays a moment.
  void StartPlaying() {
    // Screen y grows upwards, so the tap lands 200 below the panel's centre.
    Tap(CentreOf("Tap To Start Panel") + glm::vec2(0.0f, -200.0f));
    ASSERT_TRUE(ui().IsGameActive());
  }

  // Read anew on each call, because a stage load brings a new controller and a kept reference
  // would point at the old one.
  static InGameUI& ui() { return *InGameUI::instance; }
  static float timeScale() { return engine::Time().timeScale(); }
  int activeScene() { return engine.scenes().activeSceneIndex(); }

  engine::Engine engine;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
};

}  // namespace stage_scene_test
