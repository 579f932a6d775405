/*
 * Checks an on-screen joystick that appears under the press, follows the drag and falls back to
 * keys or the gamepad when no pointer drives it. The fixture builds a zone with a ring and a knob
 * inside it; tests press and drag in pixels and read Direction(), whose length runs from 0 to 1.
 * Two canvas units make one pixel here, so knob positions are twice the dragged distance.
 */
#include "engine/input/Joystick.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace UiTest {
namespace {

// The lower half of the canvas is the zone; the ring is 300 units across (a 150-unit radius,
// 75 pixels) with the knob at its centre.
class JoystickTest : public UiTest {
 protected:
  JoystickTest() {
    auto& zone = engine::CreateUiElement("zone", &canvasObject.transform());
    zone.SetAnchors({0, 0}, {1, 0.5f});
    zone.SetSizeDelta({0, 0});
    // The image has no visible colour, yet presses on the zone still have to reach the joystick.
    zone.sceneObject().AddComponent<engine::Image>().color = {1, 1, 1, 0};
    joystick = &zone.sceneObject().AddComponent<engine::Joystick>();
    ring = &engine::CreateUiElement("ring", &zone.transform());
    ring->SetSizeDelta({300, 300});
    ring->sceneObject().AddComponent<engine::Image>();
    knob = &engine::CreateUiElement("knob", &ring->transform());
    knob->SetSizeDelta({100, 100});
    joystick->background = ring;
    joystick->handle = knob;
  }
  static glm::vec2 Centre(const engine::RectTransform& rect) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
    const auto corners = rect.ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
  }
  void ExpectDirection(glm::vec2 expected) {
    const glm::vec2 direction = joystick->Direction();
    EXPECT_NEAR(direction.x, expected.x, 1e-4f);
    EXPECT_NEAR(direction.y, expected.y, 1e-4f);
  }

  // Plain pointers to components that belong to their scene objects; the fixture doesn't delete
  // them.
  engine::Joystick* joystick = nullptr;
  engine::RectTransform* ring = nullptr;
  engine::RectTransform* knob = nullptr;
};

TEST_F(JoystickTest, TheRingAppearsWhereThePressBeginsAndTheCentreIsZero) {
  Frames();
  EXPECT_FALSE(ring->sceneObject().activeSelf());
  const glm::vec2 press = Pixel({-200, -500});
  Press(press);
  EXPECT_TRUE(ring->sceneObject().activeSelf());
  EXPECT_NEAR(Centre(*ring).x, press.x, 1e-3f);
  EXPECT_NEAR(Centre(*ring).y, press.y, 1e-3f);
  // The press point becomes the origin, so a press alone gives no direction wherever in the zone
  // it lands.
  ExpectDirection({0, 0});
  EXPECT_TRUE(joystick->pointerDriving());
}

TEST_F(JoystickTest, TheDirectionGrowsWithTheDragAndStopsAtTheRim) {
  const glm::vec2 press = Pixel({0, -500});
  Press(press);
  MoveTo(press + glm::vec2(37.5f, 0));  // half the radius
  ExpectDirection({0.5f, 0});
  // 37.5 pixels are 75 canvas units, half of the 150-unit radius.
  EXPECT_NEAR(knob->anchoredPosition().x, 75.0f, 1e-3f);
  MoveTo(press + glm::vec2(0, -300));  // far past the rim
  // 300 pixels would be four radii; both the direction and the knob stop at one.
  ExpectDirection({0, -1});
  EXPECT_NEAR(knob->anchoredPosition().y, -150.0f, 1e-3f);
  MoveTo(press + glm::vec2(300, 300));
  // The limit applies to the length and not to each axis, so a diagonal gives 1 / sqrt(2) twice.
  ExpectDirection({0.70710678f, 0.70710678f});
}

TEST_F(JoystickTest, ReleasingReturnsToZeroAndHidesTheRing) {
  const glm::vec2 press = Pixel({0, -500});
  Press(press);
  MoveTo(press + glm::vec2(50, 0));
  Release(press + glm::vec2(50, 0));
  ExpectDirection({0, 0});
  EXPECT_EQ(knob->anchoredPosition(), glm::vec2(0, 0));
  EXPECT_FALSE(ring->sceneObject().activeSelf());
  EXPECT_FALSE(joystick->pointerDriving());
}

TEST_F(JoystickTest, TheDeadZoneSwallowsSmallMotions) {
  joystick->deadZone = 0.2f;
  const glm::vec2 press = Pixel({0, -500});
  Press(press);
  MoveTo(press + glm::vec2(7.5f, 0));  // 0.1 of the radius
  ExpectDirection({0, 0});
  MoveTo(press + glm::vec2(30, 0));
  // 30 / 75 = 0.4 comes through unchanged. The dead zone is a threshold and doesn't rescale what
  // lies beyond it, which would give (0.4 - 0.2) / 0.8 = 0.25.
  ExpectDirection({0.4f, 0});
}

TEST_F(JoystickTest, PressesOutsideTheZoneOrOnAButtonAboveDoNotDriveIt) {
  auto& pause = ImageAt("pause", {0, -500}, {100, 100});
  int clicks = 0;
  pause.sceneObject().AddComponent<engine::Button>().onClick.AddListener([&clicks] { ++clicks; });
  Tap(Pixel({0, 500}));   // upper half
  Tap(Pixel({0, -500}));  // the button on top of the zone
  // Only the second tap meets the button, and the button keeps that press from the zone beneath
  // it.
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(joystick->pointerDriving());
  ExpectDirection({0, 0});
}

TEST_F(JoystickTest, KeysAndTheGamepadStickSteerWhileThePointerDoesNot) {
  engine::Input().InjectKeyDown(engine::Key::D);
  engine::Input().InjectKeyDown(engine::Key::S);
  Frames();
  ExpectDirection({0.70710678f, -0.70710678f});
  // The keys are let go first, so that the next readings come from the stick alone.
  engine::Input().InjectKeyUp(engine::Key::D);
  engine::Input().InjectKeyUp(engine::Key::S);
  engine::Input().InjectGamepadConnected(true);
  engine::Input().InjectGamepadAxis(engine::GamepadAxis::LeftX,
                                    0.1f);  // inside the stick's own dead zone
  Frames();
  ExpectDirection({0, 0});
  engine::Input().InjectGamepadAxis(engine::GamepadAxis::LeftX, -0.6f);
  Frames();
  // Past its dead zone the stick's value is passed on as it is.
  ExpectDirection({-0.6f, 0});

  // A press takes over from the stick.
  const glm::vec2 press = Pixel({0, -500});
  // The stick is still held at -0.6, so a result of exactly (0, 1) shows that the two are not
  // added together.
  Press(press);
  MoveTo(press + glm::vec2(0, 75));
  ExpectDirection({0, 1});
}

}  // namespace
}  // namespace UiTest
