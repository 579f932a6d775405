/*
 * Feeds injected pointer, key and gamepad events into the input service and checks what a frame
 * makes of them. Injected events wait until the next Frame(), which turns them into state that
 * lasts, such as held, and into edges that last one frame, such as pressed and released. Tests
 * therefore inject first, run a frame, and then read.
 */
#include "engine/input/InputService.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

class InputServiceTest : public ::testing::Test {
 protected:
  void Frame() { engine.RunFrame(1.0 / 60); }
  engine::Engine engine;
  // Bound after the engine is constructed, since members initialise in declaration order and the
  // service is reached through the running engine.
  engine::InputService& input = engine::Input();
};

TEST_F(InputServiceTest, APressCountsInTheFrameAfterItArrivesAndOnlyThen) {
  input.InjectPointerDown({100, 200});
  EXPECT_FALSE(input.pointerPressedThisFrame());  // not before the frame begins
  Frame();
  EXPECT_TRUE(input.pointerPressedThisFrame());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(100, 200));
  // A frame without new events ends the pressed edge but keeps the pointer held.
  Frame();
  EXPECT_FALSE(input.pointerPressedThisFrame());
  EXPECT_TRUE(input.pointerHeld());
  input.InjectPointerUp({110, 200});
  Frame();
  EXPECT_TRUE(input.pointerReleasedThisFrame());
  EXPECT_FALSE(input.pointerHeld());
  Frame();
  EXPECT_FALSE(input.pointerReleasedThisFrame());
}

TEST_F(InputServiceTest, ATapBetweenTwoFramesIsBothAPressAndARelease) {
  input.InjectPointerDown({5, 5});
  input.InjectPointerDown({6, 6});  // a second finger: one primary pointer only
  input.InjectPointerUp({5, 5});
  input.InjectPointerUp({5, 5});
  Frame();
  EXPECT_TRUE(input.pointerPressedThisFrame());
  EXPECT_TRUE(input.pointerReleasedThisFrame());
  EXPECT_FALSE(input.pointerHeld());
  // Of two downs and two ups, one sample each remains. Both edges are set in the same frame, while
  // held shows only the final state, so code that looks at held alone would miss this tap.
  ASSERT_EQ(input.pointerSamples().size(), 2u);
  EXPECT_EQ(input.pointerSamples()[0].action, engine::PointerAction::Down);
  EXPECT_EQ(input.pointerSamples()[1].action, engine::PointerAction::Up);
}

TEST_F(InputServiceTest, PointerMotionIsTheDeltaOfTheFrame) {
  // This frame sets a known starting position, so the next delta doesn't depend on where the
  // pointer was before.
  input.InjectPointerMove({100, 100});
  Frame();
  input.InjectPointerMove({120, 90});
  input.InjectPointerMove({150, 80});
  Frame();
  // Both moves of the frame count together: 150 - 100 = 50 and 80 - 100 = -20.
  EXPECT_EQ(input.pointerDelta(), glm::vec2(50, -20));
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 50 * engine::InputService::kPointerAxisScale);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -20 * engine::InputService::kPointerAxisScale);
  Frame();
  EXPECT_EQ(input.pointerDelta(), glm::vec2(0, 0));
}

TEST_F(InputServiceTest, KeysAreDownHeldAndUpFrameByFrame) {
  input.InjectKeyDown(engine::Key::F11);
  input.InjectKeyDown(engine::Key::F11);  // a repeat
  Frame();
  EXPECT_TRUE(input.GetKeyDown(engine::Key::F11));
  EXPECT_TRUE(input.GetKey(engine::Key::F11));
  EXPECT_FALSE(input.GetKeyDown(engine::Key::Space));
  // The repeated key-down must not carry over into a second frame of GetKeyDown().
  Frame();
  EXPECT_FALSE(input.GetKeyDown(engine::Key::F11));
  EXPECT_TRUE(input.GetKey(engine::Key::F11));
  input.InjectKeyUp(engine::Key::F11);
  Frame();
  EXPECT_TRUE(input.GetKeyUp(engine::Key::F11));
  EXPECT_FALSE(input.GetKey(engine::Key::F11));
}

TEST_F(InputServiceTest, ArrowsAndWasdMakeOneDirectionWithShortenedDiagonals) {
  input.InjectKeyDown(engine::Key::W);
  input.InjectKeyDown(engine::Key::Right);
  Frame();
  // W and the right arrow give (1, 1), which is shortened to length 1: 1 / sqrt(2) = 0.7071 on
  // each axis.
  const glm::vec2 direction = input.keyboardDirection();
  EXPECT_NEAR(direction.x, 0.70710678f, 1e-5f);
  EXPECT_NEAR(direction.y, 0.70710678f, 1e-5f);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.70710678f, 1e-5f);
  input.InjectKeyDown(engine::Key::A);  // left and right cancel out
  Frame();
  // Opposite keys cancel before the shortening, so the remaining axis is back at its full 1 and
  // not 0.7071.
  EXPECT_EQ(input.keyboardDirection(), glm::vec2(0, 1));
}

TEST_F(InputServiceTest, DisconnectingAGamepadCentresItAndReleasesItsButtons) {
  input.InjectGamepadConnected(true);
  // Out of range on purpose: the stick reads it as 1.
  input.InjectGamepadAxis(engine::GamepadAxis::LeftX, 3.0f);
  input.InjectGamepadAxis(engine::GamepadAxis::LeftY, -0.5f);
  input.InjectGamepadButtonDown(engine::GamepadButton::A);
  Frame();
  EXPECT_TRUE(input.gamepadConnected());
  EXPECT_EQ(input.gamepadLeftStick(), glm::vec2(1.0f, -0.5f));
  EXPECT_TRUE(input.GetGamepadButtonDown(engine::GamepadButton::A));
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -0.5f);

  // The button is still down when the gamepad goes. The next frame must report it as released, or
  // it would stay held with no event left to end it.
  input.InjectGamepadConnected(false);
  Frame();
  EXPECT_FALSE(input.gamepadConnected());
  EXPECT_EQ(input.gamepadLeftStick(), glm::vec2(0, 0));
  EXPECT_TRUE(input.GetGamepadButtonUp(engine::GamepadButton::A));
  EXPECT_FALSE(input.GetGamepadButton(engine::GamepadButton::A));
}

TEST_F(InputServiceTest, LosingFocusReleasesEverything) {
  input.InjectPointerDown({1, 1});
  input.InjectKeyDown(engine::Key::Space);
  Frame();
  // The releases arrive like ordinary ones, with their edges, so code that waits for a key or
  // pointer to come up still sees it.
  input.InjectReleaseAll();
  Frame();
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_TRUE(input.pointerReleasedThisFrame());
  EXPECT_TRUE(input.GetKeyUp(engine::Key::Space));
}

TEST_F(InputServiceTest, AnUnknownAxisReadsZeroAndIsReportedOnce) {
  engine::ScopedLogCapture log;
  EXPECT_EQ(input.GetAxis("Jump Height"), 0.0f);
  EXPECT_EQ(input.GetAxis("Jump Height"), 0.0f);
  // The second read of the same name is silent, which keeps a read made in each frame from
  // flooding the log.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_NE(log.Text().find("Jump Height"), std::string::npos);
}

}  // namespace
