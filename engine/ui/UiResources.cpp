/*
 * Packs pictures into one shared atlas and wraps each packed region in a Sprite. A picture arrives
 * either as finished pixels or as a size with a painter; both ways meet in MakeSprite, which
 * copies the region's texture, coordinates and size. The built-in shapes and the white sprite are
 * kept after their first request.
 */
#include "engine/ui/UiResources.h"

#include <algorithm>

namespace engine {
namespace {

RgbaImage WhitePatch() {
  RgbaImage patch(4, 4);
  std::fill(patch.pixels.begin(), patch.pixels.end(), uint8_t{255});
  return patch;
}

}  // namespace

// Members are built in declaration order, textures_, atlas_, fonts_, because each of the last two
// is handed the one before it.
UiResources::UiResources() : atlas_(textures_, kAtlasPageSize), fonts_(atlas_) {}

const Sprite& UiResources::whiteSprite() {
  if (white_) return *white_;
  auto white = std::make_shared<Sprite>();
  const AtlasRegion region = atlas_.Add(WhitePatch());
  white->name = "White";
  white->texture = region.texture;
  // The middle of the patch only, so filtering never reaches its transparent margin.
  const glm::vec2 middle = (region.uvMin + region.uvMax) * 0.5f;
  // With both corners on one point, every vertex samples the same spot, however large the
  // rectangle drawn.
  white->uvMin = white->uvMax = middle;
  white->pixelSize = glm::vec2(region.pixelSize);
  white_ = std::move(white);
  return *white_;
}

SpritePtr UiResources::BuiltinSprite(SpriteShape shape) {
  SpritePtr& slot = builtins_.at(static_cast<size_t>(shape));
  if (!slot) {
    // The lambda captures shape by value, since the painter can run long after this call has
    // returned.
    slot = CreateSprite(
        std::string(SpriteShapeName(shape)), SpriteShapeSize(shape),
        [shape] { return DrawSpriteShape(shape); }, SpriteShapeBorder(shape));
  }
  return slot;
}

SpritePtr UiResources::CreateSprite(std::string name, const RgbaImage& image, glm::vec4 border,
                                    float pixelsPerUnit) {
  return MakeSprite(std::move(name), atlas_.Add(image), border, pixelsPerUnit);
}

SpritePtr UiResources::CreateSprite(std::string name, glm::ivec2 size, PicturePainter paint,
                                    glm::vec4 border, float pixelsPerUnit) {
  return MakeSprite(std::move(name), atlas_.Add(size, std::move(paint)), border, pixelsPerUnit);
}

SpritePtr UiResources::MakeSprite(std::string name, const AtlasRegion& region, glm::vec4 border,
                                  float pixelsPerUnit) const {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->texture = region.texture;
  sprite->uvMin = region.uvMin;
  sprite->uvMax = region.uvMax;
  sprite->pixelSize = glm::vec2(region.pixelSize);
  sprite->border = border;
  // Zero, negative and NaN values all become 1.
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
  return sprite;
}

}  // namespace engine
