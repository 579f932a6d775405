// The draw lists the renderer gets: what is drawn, where, in which colour, order and batch.
#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiResources.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace UiTest {
namespace {

class DrawListTest : public UiTest {
 protected:
  const engine::UiDrawList& List(size_t index = 0) {
    Frames();
    return engine::UserInterface().drawLists().at(index);
  }
  static float Area(const engine::UiDrawList& list) {
    float area = 0;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
      const glm::vec2 a = list.vertices[list.indices[i]].position;
      const glm::vec2 b = list.vertices[list.indices[i + 1]].position;
      const glm::vec2 c = list.vertices[list.indices[i + 2]].position;
      area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
  }
};

TEST_F(DrawListTest, ASimpleCanvasDrawsOneQuadPerImageInHierarchyOrder) {
  auto& panel = ImageAt("panel", {0, 0}, {600, 400});
  panel.color = {0, 0, 1, 1};
  auto& child = ImageAt("child", {100, 0}, {200, 200}, &panel.transform());
  child.color = {1, 0, 0, 1};
  ImageAt("hidden", {0, 0}, {50, 50}).sceneObject().SetActive(false);
  ImageAt("clear", {0, 0}, {50, 50}).color = {1, 1, 1, 0};

  const engine::UiDrawList& list = List();
  EXPECT_EQ(list.canvasName, "Canvas");
  ASSERT_EQ(list.triangleCount(), 4u);
  ASSERT_EQ(list.vertices.size(), 8u);
  // Panel first (underneath), then its child; corners bottom-left, top-left, top-right, ...
  EXPECT_EQ(list.vertices[0].position, Pixel({-300, -200}));
  EXPECT_EQ(list.vertices[2].position, Pixel({300, 200}));
  EXPECT_EQ(list.vertices[0].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(list.vertices[4].position, Pixel({0, -100}));
  EXPECT_EQ(list.vertices[4].color, glm::vec4(1, 0, 0, 1));
  // Plain images share the sprite atlas: one batch, unclipped.
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_FALSE(list.batches[0].clipped);
  EXPECT_EQ(list.batches[0].indexCount, 12u);
  EXPECT_NE(list.batches[0].textureId, 0);
}

TEST_F(DrawListTest, CanvasGroupsMultiplyTheirAlphaIntoEveryVertex) {
  auto& outer = Element("outer", {0, 0}, {600, 600});
  outer.sceneObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  auto& inner = Element("inner", {0, 0}, {600, 600}, &outer.transform());
  inner.sceneObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  ImageAt("image", {0, 0}, {100, 100}, &inner.transform()).color = {1, 1, 1, 0.8f};
  const engine::UiDrawList& list = List();
  ASSERT_EQ(list.vertices.size(), 4u);
  for (const engine::UiVertex& vertex : list.vertices) EXPECT_FLOAT_EQ(vertex.color.a, 0.2f);
}

TEST_F(DrawListTest, CanvasesComeInSortOrderAndBatchesSplitOnlyAtTextureOrClipChanges) {
  canvas.sortOrder = 3;
  auto& back = engine::CreateObject("Back").AddComponent<engine::Canvas>();
  back.sortOrder = -1;
  ImageAt("plain", {0, 0}, {100, 100});
  auto& label =
      Element("label", {0, 0}, {400, 100}).sceneObject().AddComponent<engine::TextLabel>();
  label.text = "Hi";
  ImageAt("star", {0, 0}, {100, 100}).sprite =
      engine::UserInterface().resources().BuiltinSprite(engine::SpriteShape::Star);
  // A picture too big for the atlas gets a texture of its own.
  ImageAt("banner", {0, 0}, {100, 100}).sprite = engine::UserInterface().resources().CreateSprite(
      "banner", engine::RgbaImage(engine::UiResources::kAtlasPageSize + 1, 8));
  auto& window = Element("window", {0, 0}, {50, 50});
  window.sceneObject().AddComponent<engine::RectMask>();
  ImageAt("inside", {0, 0}, {100, 100}, &window.transform());
  ImageAt("after", {0, 0}, {100, 100});
  Frames();

  const auto& lists = engine::UserInterface().drawLists();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].canvasName, "Back");
  EXPECT_EQ(lists[1].canvasName, "Canvas");
  const auto& batches = lists[1].batches;
  ASSERT_EQ(batches.size(), 4u);
  // Plain colour, text and a built-in sprite share the atlas: one batch of 4 quads.
  EXPECT_EQ(batches[0].indexCount, 4u * 6);
  EXPECT_NE(batches[1].textureId, batches[0].textureId);  // the banner
  EXPECT_TRUE(batches[2].clipped);                        // the masked image
  EXPECT_EQ(batches[2].textureId, batches[0].textureId);
  EXPECT_FALSE(batches[3].clipped);
  EXPECT_EQ(batches[3].indexCount, 6u);
}

TEST_F(DrawListTest, SlicedImagesKeepTheirCornersAndFilledOnesShowTheirPart) {
  auto& panel = ImageAt("panel", {0, 0}, {400, 300});
  panel.sprite =
      engine::UserInterface().resources().BuiltinSprite(engine::SpriteShape::RoundedPanel);
  panel.type = engine::ImageType::Sliced;
  const engine::UiDrawList& sliced = List();
  ASSERT_EQ(sliced.triangleCount(), 9u * 2);
  // The bottom-left corner quad is the sprite's 34-pixel border, 34 units (17 pixels) here.
  EXPECT_EQ(sliced.vertices[2].position - sliced.vertices[0].position, glm::vec2(17, 17));
  EXPECT_NEAR(Area(sliced), 200.0f * 150.0f, 0.01f);
  // Narrower than its two corners: they shrink to meet instead of folding over each other.
  panel.rectTransform()->SetSizeDelta({40, 300});
  EXPECT_NEAR(Area(List()), 20.0f * 150.0f, 0.01f);
  panel.rectTransform()->SetSizeDelta({400, 300});

  panel.type = engine::ImageType::Filled;
  panel.fillMethod = engine::FillMethod::Horizontal;
  panel.fillOrigin = engine::fill_origin::kRight;
  panel.SetFillAmount(0.25f);
  const engine::UiDrawList& bar = List();
  ASSERT_EQ(bar.triangleCount(), 2u);
  EXPECT_EQ(bar.vertices[0].position, Pixel({100, -150}));
  EXPECT_EQ(bar.vertices[2].position, Pixel({200, 150}));

  panel.fillMethod = engine::FillMethod::Radial360;
  struct Case {
    float fill;
    float area;  // of the 200 x 150 pixel image
  };
  for (const Case c : {Case{0.125f, 200 * 150 / 8.0f}, Case{0.5f, 200 * 150 / 2.0f},
                       Case{0.9f, 200 * 150 * 0.9f}, Case{1.0f, 200 * 150}, Case{0.0f, 0}}) {
    panel.SetFillAmount(c.fill);
    const float area = Area(List());
    // In the square's angles an eighth of a turn ends in a corner; other amounts are
    // close to, not exactly, that share of the area.
    const bool exact = c.fill == 0.125f || c.fill == 0.5f || c.fill == 1.0f || c.fill == 0.0f;
    EXPECT_NEAR(area, c.area, exact ? 0.5f : 200 * 150 * 0.03f) << c.fill;
  }
}

TEST_F(DrawListTest, TextGradientColoursReachEachCharactersCorners) {
  auto& label =
      Element("label", {0, 0}, {600, 200}).sceneObject().AddComponent<engine::TextLabel>();
  label.text = "AB";
  label.color = {1, 1, 1, 0.5f};
  label.enableGradient = true;
  label.colorGradient = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  const engine::UiDrawList& list = List();
  ASSERT_EQ(list.vertices.size(), 8u);
  for (size_t glyph = 0; glyph < 2; ++glyph) {
    const engine::UiVertex* v = &list.vertices[glyph * 4];
    EXPECT_EQ(v[0].color, glm::vec4(0, 0, 1, 0.5f));  // bottom-left
    EXPECT_EQ(v[1].color, glm::vec4(1, 0, 0, 0.5f));  // top-left
    EXPECT_EQ(v[2].color, glm::vec4(0, 1, 0, 0.5f));  // top-right
    EXPECT_EQ(v[3].color, glm::vec4(1, 1, 0, 0.5f));  // bottom-right
  }
}

TEST_F(DrawListTest, TexturesAreDirtyUntilTheRendererTakesThem) {
  ImageAt("image", {0, 0}, {100, 100});
  const engine::UiDrawList& list = List();
  engine::UiTexture* texture =
      engine::UserInterface().resources().textures().Find(list.batches.at(0).textureId);
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(texture->dirty());
  texture->ClearDirty();
  engine::UserInterface().resources().BuiltinSprite(engine::SpriteShape::Star);
  EXPECT_TRUE(texture->dirty());  // packed into the same page
}

}  // namespace
}  // namespace UiTest
