/*
 * Checks the animations of user-interface values: a slider's value, an image's fill and an image's
 * colour. Each test adds a component to an element under a canvas, starts the animation and reads
 * the component back, first after the step made inside the call and then after further
 * quarter-second frames. The component's own behaviour counts as well, since the slider reports
 * its changes to listeners and the image limits its fill.
 */
#include "foundations/AsyncOperands/UIExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/foundations/AsyncOperands/AnimationTestSupport.h"

namespace AsyncOperandsTest {
namespace {

class UIAnimation : public AnimationTest {
 protected:
  // Has to stay above the element, whose initialiser places it under this canvas.
  engine::SceneObject& canvas = MakeCanvas();
  engine::SceneObject& element = engine::CreateUiElement("bar", &canvas.transform()).sceneObject();

  static engine::SceneObject& MakeCanvas() {
    engine::SceneObject& object = engine::CreateObject("Canvas");
    object.AddComponent<engine::Canvas>();
    return object;
  }
};

TEST_F(UIAnimation, SliderValueStartsInTheCallEndsExactlyAndReportsEveryStep) {
  auto& slider = element.AddComponent<engine::Slider>();
  slider.SetValue(0.2f);
  std::vector<float> reported;
  slider.onValueChanged.AddListener([&reported](float v) { reported.push_back(v); });
  AsyncValue(slider, 1.0f, 1, Effector(LerpCurves::Lineer));
  EXPECT_NEAR(slider.value(), 0.2f + 0.8f * 0.25f, 1e-5f);  // one frame's step already
  Frames(4);
  EXPECT_EQ(slider.value(), 1.0f);
  // The listener was added after the value was set to 0.2, so it hears the four steps and nothing
  // else. The second one is 0.2 + 0.8 * 0.5 = 0.6.
  ASSERT_EQ(reported.size(), 4u);
  EXPECT_NEAR(reported[1], 0.6f, 1e-5f);
}

TEST_F(UIAnimation, FillAmountEasesByDefaultAndStaysWithinItsRange) {
  auto& image = element.AddComponent<engine::Image>();
  image.SetFillAmount(0);
  AsyncFillAmount(image, 1.0f, 1);
  EXPECT_NEAR(image.fillAmount(), Ease(0.25f), 1e-5f);
  Frames(4);
  EXPECT_EQ(image.fillAmount(), 1.0f);

  // OutBack overshoots the target; the image holds its fill at 1 meanwhile.
  image.SetFillAmount(0);
  AsyncFillAmount(image, 1.0f, 1, Effector(LerpCurves::OutBack));
  // Looks after every step, because an overshoot would be over again by the last one.
  for (int i = 0; i < 4; ++i) {
    EXPECT_LE(image.fillAmount(), 1.0f);
    Frames(1);
  }
  EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(UIAnimation, ColourMovesAllFourChannels) {
  auto& image = element.AddComponent<engine::Image>();
  image.color = {1, 1, 1, 0};
  const glm::vec4 target{0, 0.5f, 1, 1};
  // With a duration of 0.5 the first step is already halfway: red falls from 1 to 0.5, green to
  // 0.75, alpha rises to 0.5, and blue stays at 1 because start and target agree.
  AsyncColor(image, target, 0.5f, Effector(LerpCurves::Lineer));
  const glm::vec4 first = image.color;
  EXPECT_NEAR(first.r, 0.5f, 1e-5f);
  EXPECT_NEAR(first.g, 0.75f, 1e-5f);
  EXPECT_NEAR(first.b, 1.0f, 1e-5f);
  EXPECT_NEAR(first.a, 0.5f, 1e-5f);
  Frames(2);
  EXPECT_EQ(image.color, target);
}

TEST_F(UIAnimation, DestroyingTheElementEndsTheAnimationWithoutCompletion) {
  auto& image = element.AddComponent<engine::Image>();
  auto trace = std::make_shared<Trace>();
  AsyncFillAmount(image, 0.0f, 1,
                  Effector(LerpCurves::Lineer, 0, TimeSteps::Frame, RecordCompletion(trace)));
  engine::Destroy(element);
  // Longer than the four steps and the completion would take, so a callback that still fired would
  // be caught.
  Frames(6);
  EXPECT_TRUE(trace->completeFrames.empty());
}

}  // namespace
}  // namespace AsyncOperandsTest
