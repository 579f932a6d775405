/*
 * Drives HandController with simulated pointer input and checks position, the animator's
 * "isHolding" flag and the roll added by sway. The fixture puts the controller and its animator on
 * one 80 by 80 element and runs frames before a test starts. Pointer helpers from the UI test base
 * then move, press and release, and the tests read the transform and the animator afterwards.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "presentation/HandController.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

class HandControllerTest : public UiTest::UiTest {
 protected:
  HandControllerTest() {
    engine::RectTransform& rect = Element("Hand", {0, 0}, {80, 80});
    animator = &rect.sceneObject().AddComponent<engine::Animator>();
    hand = &rect.sceneObject().AddComponent<HandController>();
    hand->_animator = animator;
    Frames();
  }

  engine::Animator* animator = nullptr;
  HandController* hand = nullptr;
};

TEST_F(HandControllerTest, TheHandFollowsThePointerAndClosesWhileItIsPressed) {
  const glm::vec2 spots[] = {{100, 200}, {512, 30}, {0, 960}};
  for (glm::vec2 spot : spots) {
    MoveTo(spot);
    const glm::vec3 at = hand->transform().position();
    EXPECT_NEAR(at.x, spot.x, 1e-3f);
    EXPECT_NEAR(at.y, spot.y, 1e-3f);
    // Corners 0 and 2 are diagonal, so their average is the centre of the drawn rectangle. This
    // catches a transform that moved without its rectangle.
    const auto corners = hand->rectTransform->ScreenCorners();
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, spot.x, 1e-3f) << "the drawn hand moved too";
  }

  Press({50, 50});
  EXPECT_TRUE(hand->_isHolding);
  EXPECT_TRUE(animator->GetBool("isHolding"));
  MoveTo({60, 60});
  EXPECT_TRUE(animator->GetBool("isHolding"));
  Release({60, 60});
  EXPECT_FALSE(animator->GetBool("isHolding"));
  Tap({70, 70});
  EXPECT_FALSE(animator->GetBool("isHolding")) << "a press and release in one frame ends open";
}

TEST_F(HandControllerTest, SwayKeepsOnlyTheRollAndSettlesBackWhenThePointerRests) {
  hand->_swayActive = true;
  hand->intensity = 20;
  hand->smooth = 10;
  // The leading :: is needed: inside this class plain UiTest names the base class, not the
  // namespace that holds Pixel.
  MoveTo(::UiTest::Pixel({0, 0}));
  // Each round moves the pointer another 30 pixels along both axes, so the sway has steady motion
  // to respond to.
  for (int i = 0; i < 10; ++i) MoveTo(::UiTest::Pixel({0, 0}) + glm::vec2(30.0f * (i + 1)));
  const glm::quat swayed = hand->transform().localRotation();
  EXPECT_GT(swayed.z, 0.01f) << "right and up together roll the hand";
  EXPECT_NEAR(swayed.x, 0, 1e-6f);
  EXPECT_NEAR(swayed.y, 0, 1e-6f);

  // The pointer stays put for these frames, so the roll has to decay to nearly zero.
  Frames(120);
  EXPECT_NEAR(hand->transform().localRotation().z, 0, 1e-3f);
}

TEST_F(HandControllerTest, WithoutSwayTheHandKeepsItsTurn) {
  hand->transform().SetLocalEulerAngles({0, 0, 15});
  for (int i = 0; i < 10; ++i) MoveTo(glm::vec2(30.0f * (i + 1)));
  EXPECT_NEAR(hand->transform().localEulerAngles().z, 15, 1e-3f);
}

}  // namespace
