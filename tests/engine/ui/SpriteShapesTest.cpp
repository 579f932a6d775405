/*
 * Checks the drawn sprite shapes pixel by pixel, then the atlas that packs pictures into shared
 * pages. The shape test reads alpha straight from the returned image. The atlas tests follow a
 * picture from Add, which hands back a region naming a page and a position in it, to the page's
 * image(), where pictures given as painters are finally drawn. Sprite creation is tested on top of
 * that, by turning a texture coordinate back into a page pixel.
 */
#include "engine/ui/SpriteShapes.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/TextureAtlas.h"
#include "engine/ui/UiResources.h"

namespace {

// Fractions run from the first pixel (0) to the last (1). Scaling by size minus one keeps 1 inside
// the image, and the cast rounds down: 0.5 across 64 pixels reads column 31.
uint8_t AlphaAt(const engine::RgbaImage& image, float fx, float fy) {
  return image.At(static_cast<int>(fx * (image.width - 1)),
                  static_cast<int>(fy * (image.height - 1)))[3];
}

TEST(SpriteShapesTest, EveryShapeIsAWhitePictureOnTransparentCorners) {
  for (int i = 0; i < engine::kSpriteShapeCount; ++i) {
    const auto shape = static_cast<engine::SpriteShape>(i);
    SCOPED_TRACE(std::string(engine::SpriteShapeName(shape)));
    const engine::RgbaImage image = engine::DrawSpriteShape(shape);
    ASSERT_GT(image.width, 0);
    size_t opaque = 0;
    size_t partial = 0;
    // Pixels are four bytes each, with alpha at offset 3. Every pixel's red must be 255, even
    // where it is fully transparent.
    for (size_t p = 0; p < image.pixels.size(); p += 4) {
      EXPECT_EQ(image.pixels[p], 255);
      opaque += image.pixels[p + 3] == 255;
      partial += image.pixels[p + 3] > 0 && image.pixels[p + 3] < 255;
    }
    const size_t area = static_cast<size_t>(image.width) * image.height;
    EXPECT_GT(opaque, area / 10);  // a real shape
    EXPECT_LT(opaque, area);
    EXPECT_GT(partial, 0u);  // smoothed edges
    // These two shapes are exempt from the two-corner check; the panel's first corner is tested
    // separately below.
    if (shape != engine::SpriteShape::RoundedPanel && shape != engine::SpriteShape::ToggleTrack) {
      EXPECT_EQ(AlphaAt(image, 0, 0), 0);
      EXPECT_EQ(AlphaAt(image, 1, 1), 0);
    }
  }
  // The panel's middle is solid, so slicing stretches solid colour.
  const engine::RgbaImage panel = engine::DrawSpriteShape(engine::SpriteShape::RoundedPanel);
  EXPECT_EQ(AlphaAt(panel, 0.5f, 0.5f), 255);
  EXPECT_EQ(AlphaAt(panel, 0, 0), 0);
  EXPECT_EQ(engine::SpriteShapeBorder(engine::SpriteShape::RoundedPanel), glm::vec4(34));
}

TEST(TextureAtlasTest, PackedImagesNeverOverlapAndOverflowStartsANewPage) {
  engine::UiTextureStore store;
  engine::TextureAtlas atlas(store, 256);
  std::vector<engine::AtlasRegion> regions;
  // Sizes cycle through 30 to 36 by 20 to 24. Their pixels total 65,279, just under the 65,536 of
  // a 256 x 256 page, so it is the space lost between pictures that forces a second page.
  for (int i = 0; i < 90; ++i)
    regions.push_back(atlas.Add(engine::RgbaImage(30 + i % 7, 20 + i % 5)));
  EXPECT_GT(atlas.pages().size(), 1u);
  for (size_t a = 0; a < regions.size(); ++a) {
    const auto& r = regions[a];
    EXPECT_LE(r.pixelPosition.x + r.pixelSize.x, r.texture->width());
    EXPECT_LE(r.pixelPosition.y + r.pixelSize.y, r.texture->height());
    for (size_t b = a + 1; b < regions.size(); ++b) {
      const auto& s = regions[b];
      // Regions on different pages may share coordinates without overlapping.
      if (s.texture != r.texture) continue;
      // Two rectangles are disjoint when one ends at or before the other's start on either axis,
      // so touching edges pass: 0 to 30 beside 30 to 61.
      const bool apart = r.pixelPosition.x + r.pixelSize.x <= s.pixelPosition.x ||
                         s.pixelPosition.x + s.pixelSize.x <= r.pixelPosition.x ||
                         r.pixelPosition.y + r.pixelSize.y <= s.pixelPosition.y ||
                         s.pixelPosition.y + s.pixelSize.y <= r.pixelPosition.y;
      EXPECT_TRUE(apart) << a << " and " << b;
    }
  }
  // Larger than a page: a page of its own.
  const engine::AtlasRegion big = atlas.Add(engine::RgbaImage(300, 40));
  EXPECT_GE(big.texture->width(), 300);
  EXPECT_FLOAT_EQ(big.uvMax.x - big.uvMin.x, 300.0f / big.texture->width());
}

TEST(TextureAtlasTest, ASpritesTextureCoordinatesSpanItsPixels) {
  engine::UiResources resources;
  engine::RgbaImage picture(10, 20);
  picture.At(0, 0)[3] = 200;  // top-left pixel
  const engine::SpritePtr sprite = resources.CreateSprite("mine", picture, {1, 2, 3, 4});
  const engine::UiTexture& page = *sprite->texture;
  // Sprite coordinates count upwards, so {0, 1} is the top-left, while image row 0 is the top row.
  // Multiplying by the page size turns the coordinate into the pixel marked above.
  const glm::vec2 topLeft = sprite->UvAt({0, 1}) * glm::vec2(page.width(), page.height());
  EXPECT_EQ(page.image().At(static_cast<int>(topLeft.x), static_cast<int>(topLeft.y))[3], 200);
  EXPECT_EQ(sprite->pixelSize, glm::vec2(10, 20));
  EXPECT_EQ(sprite->border, glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(resources.BuiltinSprite(engine::SpriteShape::Heart),
            resources.BuiltinSprite(engine::SpriteShape::Heart));
}

// Pictures wait until their page is read: adding one (or a glyph) paints nothing, reading the
// page paints each once in its place, and a painter that lies about its size is caught there.
TEST(TextureAtlasTest, PicturesArePaintedOnceWhenTheirPageIsFirstRead) {
  engine::UiTextureStore store;
  engine::TextureAtlas atlas(store, 64);
  int painted = 0;
  const auto solid = [&painted](uint8_t alpha) {
    // The returned painter runs after solid has returned, so it copies alpha and refers only to
    // the test's own counter.
    return [&painted, alpha] {
      ++painted;
      engine::RgbaImage image(4, 3);
      for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = alpha;
      return image;
    };
  };
  const engine::AtlasRegion first = atlas.Add({4, 3}, solid(100));
  const engine::AtlasRegion second = atlas.Add({4, 3}, solid(200));
  engine::RgbaImage glyph(2, 2);
  glyph.At(0, 0)[3] = 50;
  const engine::AtlasRegion eager = atlas.Add(glyph);
  EXPECT_EQ(painted, 0);
  EXPECT_TRUE(first.texture->dirty());

  const engine::RgbaImage& page = first.texture->image();
  EXPECT_EQ(painted, 2);
  // Offset (3, 2) is the last pixel of a 4 x 3 picture, so this shows that the painting reached
  // the far corner.
  EXPECT_EQ(page.At(first.pixelPosition.x + 3, first.pixelPosition.y + 2)[3], 100);
  EXPECT_EQ(page.At(second.pixelPosition.x, second.pixelPosition.y)[3], 200);
  EXPECT_EQ(page.At(eager.pixelPosition.x, eager.pixelPosition.y)[3], 50);
  EXPECT_EQ(page.At(first.pixelPosition.x + 4, first.pixelPosition.y)[3], 0);  // the margin
  first.texture->image();
  EXPECT_EQ(painted, 2);

  atlas.Add({5, 3}, solid(1));  // paints 4 x 3
  EXPECT_THROW(first.texture->image(), std::logic_error);
}

}  // namespace
