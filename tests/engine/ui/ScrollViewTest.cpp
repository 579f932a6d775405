#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace UiTest {
namespace {

// A 400 x 400 viewport showing the top of a 400 x 1200 list (content pivot at its top),
// with a button 300 units below the list's top (100 units below the view's centre).
class ScrollViewTest : public UiTest {
 protected:
  ScrollViewTest() {
    auto& view = ImageAt("view", {0, 0}, {400, 400});
    view.sceneObject().AddComponent<engine::RectMask>();
    scroll = &view.sceneObject().AddComponent<engine::ScrollView>();
    content = &engine::CreateUiElement("content", &view.transform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    scroll->content = content;
    auto& row = ImageAt("row", {0, -300}, {300, 100}, &content->transform());
    row.rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    row.sceneObject().AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
    Frames();
  }
  float contentY() const { return content->anchoredPosition().y; }

  engine::ScrollView* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  int clicks = 0;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentAndCancelsTheButtonUnderThePointer) {
  scroll->inertia = false;
  const glm::vec2 start = Pixel({0, -100});  // on the row's button
  Press(start);
  MoveTo(start + glm::vec2(30, 100));  // 200 units up; sideways is not allowed
  Release(start + glm::vec2(30, 100));
  EXPECT_NEAR(contentY(), 200.0f, 1e-3f);
  EXPECT_EQ(content->anchoredPosition().x, 0.0f);
  EXPECT_EQ(clicks, 0);
  Tap(Pixel({0, -100}) + glm::vec2(0, 100));  // the row moved up with the content
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ClampedContentStopsAtItsEnds) {
  scroll->movementType = engine::ScrollMovement::Clamped;
  scroll->inertia = false;
  const glm::vec2 start = Pixel({0, 0});
  Press(start);
  MoveTo(start + glm::vec2(0, -100));  // pulling the top down past its end
  EXPECT_NEAR(contentY(), 0.0f, 1e-3f);
  MoveTo(start + glm::vec2(0, 2000));  // far past the bottom: 800 is as far as it goes
  EXPECT_NEAR(contentY(), 800.0f, 1e-3f);
}

TEST_F(ScrollViewTest, ElasticContentStretchesPastAnEndAndSpringsBack) {
  const glm::vec2 start = Pixel({0, 0});
  Press(start);
  MoveTo(start + glm::vec2(0, -100));  // 200 units down past the top
  const float stretched = contentY();
  EXPECT_LT(stretched, 0.0f);
  EXPECT_GT(stretched, -200.0f);  // less than the pointer moved
  Release(start + glm::vec2(0, -100));
  Frames(60);
  EXPECT_NEAR(contentY(), 0.0f, 0.5f);
}

TEST_F(ScrollViewTest, AReleasedDragCoastsAndSlowsDown) {
  scroll->movementType = engine::ScrollMovement::Unrestricted;
  const glm::vec2 start = Pixel({0, 0});
  Press(start);
  for (int i = 1; i <= 5; ++i) MoveTo(start + glm::vec2(0, 10.0f * i));
  Release(start + glm::vec2(0, 50));
  const float atRelease = contentY();
  const float speed = scroll->velocity().y;
  EXPECT_GT(speed, 0.0f);
  Frames(10);
  EXPECT_GT(contentY(), atRelease);
  EXPECT_LT(scroll->velocity().y, speed);
}

TEST_F(ScrollViewTest, ContentOutsideTheViewportIsClippedFromHitsAndDrawing) {
  auto& far = ImageAt("far", {0, -1000}, {300, 100}, &content->transform());
  far.rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  Frames();
  EXPECT_EQ(engine::UserInterface().Raycast(Pixel({0, -1000 + 200})), nullptr);
  const auto& list = engine::UserInterface().drawLists().at(0);
  // The view and the visible row: the far row's quad is gone, and both are scissored.
  EXPECT_EQ(list.triangleCount(), 2u * 2);
  ASSERT_FALSE(list.batches.empty());
  const engine::UiDrawBatch& clipped = list.batches.back();
  EXPECT_TRUE(clipped.clipped);
  EXPECT_EQ(clipped.clip.min, Pixel({-200, -200}));
  EXPECT_EQ(clipped.clip.max, Pixel({200, 200}));
}

}  // namespace
}  // namespace UiTest
