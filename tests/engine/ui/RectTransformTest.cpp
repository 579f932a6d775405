#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/ui/UiTestSupport.h"

namespace UiTest {
namespace {

void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

using RectTransformTest = UiTest;

TEST(CanvasScalingTest, KeepsTheReferenceAcrossTheMatchedSideAtEveryAspect) {
  struct Case {
    glm::ivec2 screen;
    float match;
    float scale;
    glm::vec2 canvasSize;
  };
  const Case cases[] = {
      {{540, 960}, 0.0f, 0.5f, {1080, 1920}},
      {{1080, 1920}, 0.0f, 1.0f, {1080, 1920}},
      {{1080, 1920}, 1.0f, 1.0f, {1080, 1920}},
      // Landscape: matching the width makes the canvas short, matching the height wide.
      {{1920, 1080}, 0.0f, 1920.0f / 1080.0f, {1080, 607.5f}},
      {{1920, 1080}, 1.0f, 1080.0f / 1920.0f, {3413.333f, 1920}},
      // Half way, in doublings: the geometric mean of the two.
      {{1920, 1080}, 0.5f, 1.0f, {1920, 1080}},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    engine::UserInterface().SetScreenSize(c.screen);
    auto& canvas = engine::CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas.matchWidthOrHeight = c.match;
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
    ExpectNear(canvas.size(), c.canvasSize, 0.01f);
    engine.RunFrame(1.0 / 60);
    // The canvas's own rectangle is the screen, centred on it.
    const auto corners = canvas.rectTransform().ScreenCorners();
    ExpectNear(corners[0], {0, 0}, 0.01f);
    ExpectNear(corners[2], glm::vec2(c.screen), 0.01f);
  }
}

TEST_F(RectTransformTest, AnchorsAndPivotPlaceAFixedSizeElement) {
  // Top-right corner, pivot on its own top-right, 10 units in from the right, 20 down.
  auto& badge = engine::CreateUiElement("badge", &canvasObject.transform());
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetPivot({1, 1});
  badge.SetAnchoredPosition({-10, -20});
  badge.SetSizeDelta({200, 100});
  const auto corners = badge.ScreenCorners();
  ExpectNear(corners[2], {540 - 5, 960 - 10});  // top-right: half a pixel per unit
  ExpectNear(corners[0], {540 - 5 - 100, 960 - 10 - 50});
  // The transform follows: its world position is the pivot in screen pixels.
  const glm::vec3 world = badge.transform().position();
  ExpectNear({world.x, world.y}, {535, 950});
}

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentsSize) {
  auto& panel = Element("panel", {0, 0}, {800, 600});
  auto& inner = engine::CreateUiElement("inner", &panel.transform());
  inner.Stretch({10, 20, 30, 40});  // left, bottom, right, top
  EXPECT_EQ(inner.rect().size(), glm::vec2(760, 540));
  ExpectNear(inner.offsetMin(), {10, 20});
  ExpectNear(inner.offsetMax(), {-30, -40});

  panel.SetSizeDelta({1000, 1000});
  EXPECT_EQ(inner.rect().size(), glm::vec2(960, 940));
  Frames();
  const auto corners = inner.ScreenCorners();
  ExpectNear(corners[0], Pixel({-500 + 10, -500 + 20}));
  ExpectNear(corners[2], Pixel({500 - 30, 500 - 40}));
}

TEST_F(RectTransformTest, ACanvasRefitsWhenTheScreenChanges) {
  auto& footer = engine::CreateUiElement("footer", &canvasObject.transform());
  footer.SetAnchors({0, 0}, {1, 0});
  footer.SetPivot({0.5f, 0});
  footer.SetSizeDelta({0, 200});
  Frames();
  EXPECT_EQ(footer.rect().size(), glm::vec2(1080, 200));

  engine::UserInterface().SetScreenSize({1920, 1080});
  Frames();
  // Matching the width: 1080 units across, so 1920 / 1080 pixels per unit.
  const auto corners = footer.ScreenCorners();
  ExpectNear(corners[0], {0, 0}, 0.01f);
  ExpectNear(corners[2], {1920, 200 * 1920.0f / 1080.0f}, 0.01f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  auto& icon = Element("icon", {100, 50}, {40, 40});
  // An animation that works on world positions (screen pixels for an interface element).
  const glm::vec3 world = icon.transform().position();
  icon.transform().SetPosition(world + glm::vec3(30, -10, 0));
  ExpectNear(icon.anchoredPosition(), {160, 30});
  Frames();
  ExpectNear(icon.anchoredPosition(), {160, 30});
  const glm::vec3 after = icon.transform().position();
  ExpectNear({after.x, after.y}, {world.x + 30, world.y - 10});

  // Re-parenting keeps the world spot: the offset from the new parent absorbs it.
  auto& holder = Element("holder", {-200, 0}, {100, 100});
  icon.transform().SetParent(&holder.transform(), true);
  Frames();
  ExpectNear(icon.anchoredPosition(), {360, 30});
  const glm::vec3 moved = icon.transform().position();
  ExpectNear({moved.x, moved.y}, {after.x, after.y});
}

TEST_F(RectTransformTest, ScaleAndRotationTurnAboutThePivot) {
  auto& card = Element("card", {0, 0}, {200, 100});
  card.SetPivot({0, 0});  // bottom-left corner at the canvas centre
  card.transform().SetLocalScale({2, 2, 1});
  Frames();
  auto corners = card.ScreenCorners();
  ExpectNear(corners[0], Pixel({0, 0}));
  ExpectNear(corners[2], Pixel({400, 200}));

  card.transform().SetLocalScale({1, 1, 1});
  card.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  corners = card.ScreenCorners();
  ExpectNear(corners[0], Pixel({0, 0}));
  ExpectNear(corners[3], Pixel({0, 200}));  // the bottom-right corner now points up
  EXPECT_TRUE(card.ContainsScreenPoint(Pixel({-50, 100})));
  EXPECT_FALSE(card.ContainsScreenPoint(Pixel({50, 100})));
}

}  // namespace
}  // namespace UiTest
