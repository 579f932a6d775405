#pragma once
// The interface's pictures and fonts for one engine: the texture store the renderer uploads
// from, and one atlas for everything drawn (the built-in shapes, a white patch for plain
// colour, any picture the game makes, and the fonts' glyphs), so a whole canvas usually draws
// in one batch.
#include <array>
#include <memory>
#include <string>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/TextureAtlas.h"
#include "engine/ui/UiTexture.h"

namespace engine {

class UiResources {
 public:
  static constexpr int kAtlasPageSize = 2048;

  UiResources();

  UiTextureStore& textures() { return textures_; }
  FontLibrary& fonts() { return fonts_; }

  // Made on first use, then shared; painted when first drawn.
  SpritePtr BuiltinSprite(SpriteShape shape);
  // A picture of the game's own, packed into the sprite atlas.
  SpritePtr CreateSprite(std::string name, const RgbaImage& image,
                         glm::vec4 border = glm::vec4(0.0f), float pixelsPerUnit = 1.0f);
  // The same, painted by `paint` when the atlas page is first drawn (it must paint `size`).
  SpritePtr CreateSprite(std::string name, glm::ivec2 size, PicturePainter paint,
                         glm::vec4 border = glm::vec4(0.0f), float pixelsPerUnit = 1.0f);
  // A few white pixels in the sprite atlas: images without a sprite draw with it, so plain
  // rectangles and pictures share a texture and a batch.
  const Sprite& whiteSprite();

 private:
  UiTextureStore textures_;
  TextureAtlas atlas_;
  FontLibrary fonts_;
  SpritePtr MakeSprite(std::string name, const AtlasRegion& region, glm::vec4 border,
                       float pixelsPerUnit) const;

  SpritePtr white_;
  std::array<SpritePtr, kSpriteShapeCount> builtins_;
};

}  // namespace engine
