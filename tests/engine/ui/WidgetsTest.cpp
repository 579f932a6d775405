// Buttons, toggles and sliders driven through the real pointer path.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace UiTest {
namespace {

using WidgetsTest = UiTest;

// The count carries through the whole test, so each blocked tap must leave it as it was. The last
// tap shows that clicking works again once both the button and its group allow it.
TEST_F(WidgetsTest, AButtonClicksOnlyWhileItAndItsGroupsAreInteractable) {
  auto& panel = Element("panel", {0, 0}, {600, 600});
  // The group sits on the panel, the button's parent, so its setting has to reach the button
  // through the hierarchy.
  auto& group = panel.sceneObject().AddComponent<engine::CanvasGroup>();
  auto& image = ImageAt("button", {0, 0}, {300, 100}, &panel.transform());
  auto& button = image.sceneObject().AddComponent<engine::Button>();
  int clicks = 0;
  button.onClick.AddListener([&clicks] { ++clicks; });

  Tap(Pixel({0, 0}));
  EXPECT_EQ(clicks, 1);
  button.SetInteractable(false);
  Tap(Pixel({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image.tint, button.colors.disabledColor);
  button.SetInteractable(true);
  group.interactable = false;
  Tap(Pixel({0, 0}));
  EXPECT_EQ(clicks, 1);
  group.interactable = true;
  Tap(Pixel({0, 0}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, AButtonLooksPressedWhileHeldAndKeepsItsOwnColour) {
  auto& image = ImageAt("button", {0, 0}, {300, 100});
  image.color = {1, 0, 0, 1};
  auto& button = image.sceneObject().AddComponent<engine::Button>();
  Press(Pixel({0, 0}));
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(image.tint, button.colors.pressedColor);
  // The drawn colour is the image's own colour times the tint, component by component. The button
  // changes only the tint, which is why the red survives the press and release.
  EXPECT_EQ(image.drawColor(), image.color * button.colors.pressedColor);
  Release(Pixel({0, 0}));
  EXPECT_FALSE(button.isPressed());
  EXPECT_EQ(image.tint, button.colors.normalColor);
  EXPECT_EQ(image.color, glm::vec4(1, 0, 0, 1));
}

TEST_F(WidgetsTest, AToggleFlipsOnClickAndReportsOnlyChanges) {
  auto& background = ImageAt("toggle", {0, 0}, {200, 100});
  auto& knob = ImageAt("knob", {0, 0}, {80, 80}, &background.transform());
  auto& toggle = background.sceneObject().AddComponent<engine::Toggle>();
  toggle.graphic = &knob;
  std::vector<bool> changes;
  toggle.onValueChanged.AddListener([&changes](bool on) { changes.push_back(on); });

  Tap(Pixel({0, 0}));  // a press on the knob reaches the toggle
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(knob.enabled());
  // The tap already switched the toggle off, so this call changes nothing and reports nothing. The
  // next one reports true, and the silent one after it changes the state without an event, leaving
  // {false, true}.
  toggle.SetIsOn(false);
  toggle.SetIsOn(true);
  EXPECT_TRUE(knob.enabled());
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

// A horizontal slider 800 units long: track (the slider's image), a fill area with the fill,
// and a handle area with a 60-unit handle.
class SliderTest : public UiTest {
 protected:
  // Builds the parts first and then hands the fill and handle to the slider, which starts at 0.
  // The fill has no size of its own, so its length has to come from the slider; the handle keeps
  // 60 units of width.
  SliderTest() {
    auto& track = ImageAt("slider", {0, 0}, {800, 40});
    slider = &track.sceneObject().AddComponent<engine::Slider>();
    auto& fillArea = engine::CreateUiElement("fill area", &track.transform());
    fillArea.Stretch();
    fill = &engine::CreateUiElement("fill", &fillArea.transform());
    fill->SetSizeDelta({0, 0});
    fill->sceneObject().AddComponent<engine::Image>();
    auto& handleArea = engine::CreateUiElement("handle area", &track.transform());
    handleArea.Stretch();
    handle = &engine::CreateUiElement("handle", &handleArea.transform());
    handle->SetSizeDelta({60, 0});
    handle->sceneObject().AddComponent<engine::Image>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  // The pixel at a fraction of the track's length.
  static glm::vec2 Along(float fraction) { return Pixel({-400 + 800 * fraction, 0}); }

  // Set by the constructor and not owned here: the components belong to their scene objects.
  engine::Slider* slider = nullptr;
  engine::RectTransform* fill = nullptr;
  engine::RectTransform* handle = nullptr;
  // Values passed to onValueChanged, in order. The silent setter adds nothing.
  std::vector<float> changes;
};

TEST_F(SliderTest, PressingTheTrackJumpsAndDraggingFollows) {
  // A quarter along is canvas x -200, which is pixel 170. The press alone sets the value, before
  // any movement.
  Press(Along(0.25f));
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  MoveTo(Along(0.5f));
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
  // This is canvas x 800, or pixel 670, beyond the 540-pixel screen; the drag is still followed
  // and the value stops at 1.
  MoveTo(Along(1.5f));  // past the end
  EXPECT_EQ(slider->value(), 1.0f);
  Release(Along(1.5f));
  // One event for the press and one for each move; the release at the same place adds none.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes.back(), 1.0f);
}

TEST_F(SliderTest, CodeSettingTheValueFiresTheEventUnlessItStaysTheSame) {
  slider->SetValue(0.4f);
  slider->SetValue(0.4f);
  slider->SetValue(7.0f);  // clamped to 1
  slider->SetValue(1.0f);
  slider->SetValueWithoutNotify(0.2f);
  // Of the four notifying calls only the first and third change the value: 0.4 is repeated, and 7
  // has already been clamped to 1 when 1 is set.
  EXPECT_EQ(changes, (std::vector<float>{0.4f, 1.0f}));
  EXPECT_EQ(slider->value(), 0.2f);
}

TEST_F(SliderTest, TheFillAndHandleShowTheValue) {
  slider->SetValue(0.75f);
  Frames();
  // The fill's width is in canvas units, 0.75 x 800 = 600, whereas the corners below are in
  // pixels.
  EXPECT_NEAR(fill->rect().width(), 600.0f, 1e-3f);
  // Corners 0 and 2 lie diagonally opposite, so their average is the handle's centre, expected at
  // pixel 370.
  const auto corners = handle->ScreenCorners();
  EXPECT_NEAR((corners[0].x + corners[2].x) / 2, Along(0.75f).x, 1e-3f);
}

TEST_F(SliderTest, GrabbingTheHandleKeepsItsOffsetFromThePointer) {
  slider->SetValue(0.5f);
  Frames();
  // Drops the event from SetValue, so that anything recorded next comes from the press.
  changes.clear();
  // 20 units right of the handle's centre, still on the handle.
  const glm::vec2 grab = Along(0.5f) + glm::vec2(10, 0);
  // The handle is 30 pixels wide, so 10 from its centre is still on it. Treated as a press on the
  // track, this would jump the value to 0.525.
  Press(grab);
  EXPECT_TRUE(changes.empty());
  MoveTo(grab + glm::vec2(40, 0));  // 80 units: a tenth of the track
  EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
  slider->SetInteractable(false);
  Press(Along(0.8f));
  MoveTo(Along(0.9f));
  Release(Along(0.9f));
  EXPECT_EQ(slider->value(), 0.0f);
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace UiTest
