/*
 * Checks HoldButton's click timing and the sprite it shows, both through simulated pointer input
 * and by calling its hold methods directly. A listener records the engine time of each click, so
 * the tests can count clicks and measure the gaps between them. Sprites are told apart by name
 * alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"
#include "presentation/HoldButton.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

// The sprite carries nothing but a name, which is enough for shown() to tell the looks apart.
engine::SpritePtr Look(const char* name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

class HoldButtonTest : public UiTest::UiTest {
 protected:
  HoldButtonTest() {
    engine::Image& image = ImageAt("Buy", {0, 0}, {200, 100});
    button = &image.sceneObject().AddComponent<HoldButton>();
    button->buttonValues = {
        .image = &image, .normalImage = normal, .pressedImage = pressed, .disabledImage = disabled};
    button->onClick.AddListener([this] { clicks.push_back(engine::Time().time()); });
    Frames();
  }

  const glm::vec2 centre = ::UiTest::Pixel({0, 0});
  engine::SpritePtr normal = Look("normal"), pressed = Look("pressed"), disabled = Look("disabled");
  HoldButton* button = nullptr;
  std::vector<double> clicks;

  void RunFor(double seconds) {
    // The small slack in the loop keeps rounding in the summed frame times from adding an extra
    // frame.
    const double end = engine::Time().time() + seconds;
    while (engine::Time().time() < end - 1e-6) Frames();
  }
  std::string shown() const { return button->buttonValues.image->sprite->name; }
};

TEST_F(HoldButtonTest, ATapClicksOnce) {
  Tap(centre);
  RunFor(0.5);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(shown(), "normal");
}

TEST_F(HoldButtonTest, AHoldClicksAtOnceThenAfterAQuarterSecondThenEveryTenth) {
  Press(centre);
  EXPECT_EQ(shown(), "pressed");
  RunFor(0.5);
  Release(centre);
  RunFor(0.3);
  EXPECT_EQ(shown(), "normal");

  const double expectedGaps[] = {0.25, 0.1, 0.1};
  // The next repeat would be due at 0.55 s, after the release at 0.5 s, so a fifth click means the
  // release did not stop the repeats.
  ASSERT_EQ(clicks.size(), 4u) << "0, 0.25, 0.35 and 0.45 s into the hold";
  for (size_t i = 0; i < 3; ++i) {
    const double gap = clicks[i + 1] - clicks[i];
    // A click can only fire on a frame, so a gap may run up to one frame over its nominal length
    // but must not be shorter.
    EXPECT_GE(gap, expectedGaps[i] - 1e-6);
    EXPECT_LE(gap, expectedGaps[i] + kFrame + 1e-6) << "late by one frame at most";
  }
}

TEST_F(HoldButtonTest, TurnedOffWhileHeldItStopsAtItsNextTickAndShowsDisabledAfterRelease) {
  Press(centre);
  // By now the clicks at 0 and 0.25 s have fired and the one due at 0.35 s is pending. Turning the
  // button off must cancel that one.
  RunFor(0.3);
  button->SetInteractable(false);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(shown(), "disabled");
  const size_t clicksWhenTurnedOff = clicks.size();
  RunFor(0.5);
  EXPECT_EQ(clicks.size(), clicksWhenTurnedOff);
  Release(centre);
  EXPECT_FALSE(button->buttonValues.isPressed);
  EXPECT_EQ(shown(), "disabled");
  // With raycasts off the pointer cannot reach the image, which is why the press below adds no
  // click.
  EXPECT_FALSE(button->buttonValues.image->raycastTarget);

  Press(centre);  // the pointer no longer hits it
  EXPECT_EQ(clicks.size(), clicksWhenTurnedOff);
}

TEST_F(HoldButtonTest, AReleaseDoesNothingBeforeTheFirstAcceptedPressAndCallsUpAfterIt) {
  // A sprite that the button never sets itself, so any refresh of its look becomes visible.
  button->buttonValues.image->sprite = Look("as built");
  button->OnHoldEnd();
  EXPECT_EQ(shown(), "as built");

  // This accepted press fires the single click counted at the end, and from here on a release
  // refreshes the look.
  button->OnHoldBegin();
  button->OnHoldEnd();
  button->SetInteractable(false);
  button->buttonValues.image->sprite = Look("as built");
  button->OnHoldBegin();  // refused
  EXPECT_FALSE(button->buttonValues.isPressed);
  button->OnHoldEnd();
  EXPECT_EQ(shown(), "disabled") << "Up ran although the latest press was refused";
  EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
