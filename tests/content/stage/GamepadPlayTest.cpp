// The stage played with a gamepad, as the window hears one: SDL's virtual joystick stands in for
// a real pad (no machine here has one) and its events come through the window's event pump into
// the input service, as in the game. The window has no graphics, so it needs no GPU.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "content/Scenes.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/window/Window.h"
#include "persistence/SaveLoadManager.h"
#include "player/MovementHandler.h"
#include "presentation/PressGuard.h"
#include "progression/SkillsHandler.h"
#include "stage/InGameUI.h"
#include "tests/support/TestFrame.h"

namespace {

// Plays the booted stage with a virtual SDL pad and checks the outcome in the game's own state.
// SetUp opens the window, attaches and opens the pad, installs an in-memory store and registers
// the scenes; a test then loads the boot scene itself. Button and axis calls only change the
// virtual joystick, so nothing reaches the game until Frame pumps the window and runs the engine.
// Results are read through static instances such as InGameUI's, which ui() dereferences, so the
// scene must be loaded before it is called.
class GamepadPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before Window::Open, since SDL picks its video driver when video starts. The
    // final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The invisible window never holds the desktop's focus, and SDL drops pad input for an
    // unfocused program unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    engine::WindowOptions options;
    options.graphics = false;
    options.allowOffscreenDriver = true;
    std::string error;
    window = engine::Window::Open(options, &error);
    // Skipping returns from SetUp but TearDown still runs, which is why the joystick is tested for
    // null there.
    if (!window) GTEST_SKIP() << "no SDL window: " << error;
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Full axis and button counts make the SDL_CONTROLLER_ constants used by the tests valid
    // indices on this joystick.
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // The fixture keeps ownership of the store. As its last member it is destroyed before the
    // engine, so TearDown clears this pointer first.
    SaveLoadManager::UseStore(store.get());
    content::RegisterScenes(engine.scenes());
  }
  void TearDown() override {
    SaveLoadManager::UseStore(nullptr);
    if (joystick) SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(0);
    window.reset();
    unsetenv("SDL_VIDEODRIVER");
  }

  // One frame as the windowed game runs it: the window's events first, then the engine.
  void Frame() {
    window->PumpEvents(&engine::Input());
    engine.RunFrame(kFrame);
  }
  void Run(double seconds) {
    // The cast drops a part frame, so a time shorter than kFrame runs nothing.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) Frame();
  }
  template <class Condition>
  bool RunUntil(Condition done, double seconds) {
    // The condition is tested before each frame and again on return, so one that already holds
    // costs no frame and one met by the last frame still counts.
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) Frame();
    return done();
  }
  // The press and the release each get their own frame. Set back to back, the pad would be up
  // again before the pump looked and no press would be seen.
  void Press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick, button, 1);
    Frame();
    SDL_JoystickSetVirtualButton(joystick, button, 0);
    Frame();
  }
  static InGameUI& ui() { return *InGameUI::instance; }
  static bool OfferShown() {
    auto* skills = Skills::SkillsHandler::instance;
    return skills && skills->selectSkillPanel && skills->selectSkillPanel->activeInHierarchy();
  }

  std::unique_ptr<engine::Window> window;
  SDL_Joystick* joystick = nullptr;
  engine::Engine engine;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
};

TEST_F(GamepadPlayTest, AGamepadStartsSteersPicksACardAndPauses) {
  engine.scenes().LoadNow(content::kBootSceneIndex);
  // The pad is announced by an event, so at least one pumped frame is needed before it can count
  // as connected.
  ASSERT_TRUE(RunUntil([] { return engine::Input().gamepadConnected(); }, 1.0))
      << "the window did not open the pad";
  Run(0.3);
  ASSERT_FALSE(ui().levelStarted);
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(ui().levelStarted) << "A starts the run";

  const glm::vec3 before = MovementHandler::instance->PlayerPosition();
  // 32767 is the far right of a signed 16-bit axis. The value holds until it is set back to 0, so
  // the stick is pushed for the whole 0.5 s.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Run(0.5);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  Run(0.1);
  EXPECT_GT(MovementHandler::instance->PlayerPosition().x - before.x, 1.0f) << "the stick steers";

  Skills::SkillsHandler::instance->SetSkillSelectUI();
  ASSERT_TRUE(RunUntil(OfferShown, 3.0));
  // A fresh panel ignores presses for kSeconds; the extra 0.05 s makes up for the part frame Run
  // drops.
  Run(PressGuard::kSeconds + 0.05);
  const auto cards = Skills::SkillsHandler::instance->OfferCards();
  ASSERT_GE(cards.size(), 2u);
  // Remembered before the presses so that the check on IsActivated proves the d-pad moved the
  // focus off the first card.
  Skills::Skill* second = cards[1]->skill;
  Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(RunUntil([] { return !OfferShown(); }, 1.0)) << "d-pad and A pick a card";
  Run(PressGuard::kSeconds + 0.05);
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(ui().isGameStopped) << "A continues";
  ASSERT_TRUE(RunUntil([second] { return second->IsActivated; }, 2.0)) << "the focused card";

  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(ui().levelPaused);
  EXPECT_TRUE(ui().pausePanel->activeInHierarchy());
  Run(PressGuard::kSeconds + 0.05);
  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(ui().levelPaused) << "Start closes the pause panel again";
}

TEST_F(GamepadPlayTest, TheWindowLosingFocusPausesAndMutesAndTheGameKeepsItsOwnPointer) {
  engine.scenes().LoadNow(content::kBootSceneIndex);
  Run(0.2);
  EXPECT_FALSE(window->systemCursorShown()) << "the hand is the pointer";
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(ui().IsGameActive());

  SDL_Event away{};
  away.type = SDL_WINDOWEVENT;
  // The event is built by hand and carries this window's id, so it reads as this window's own.
  away.window.windowID = window->id();
  away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&away);
  Run(0.1);
  EXPECT_TRUE(ui().levelPaused);
  EXPECT_TRUE(ui().pausePanel->activeInHierarchy());
  EXPECT_TRUE(engine::Audio().muted());
  EXPECT_TRUE(window->systemCursorShown()) << "away from the game the desktop's pointer shows";

  // SDL_PushEvent queued a copy, so changing this second event cannot alter the first.
  SDL_Event back = away;
  back.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&back);
  Run(1.0);
  EXPECT_TRUE(ui().levelPaused) << "coming back does not resume by itself";
  EXPECT_FALSE(engine::Audio().muted());
  EXPECT_FALSE(window->systemCursorShown());
}

}  // namespace
