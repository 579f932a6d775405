#pragma once
// A sprite: a picture in a texture (usually one region of an atlas page), with the
// nine-slice border that keeps its corners unstretched when an image is drawn sliced.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/UiTexture.h"

namespace engine {

struct Sprite {
  std::string name;
  UiTexturePtr texture;
  glm::vec2 uvMin{0.0f};  // at the picture's top-left corner
  glm::vec2 uvMax{1.0f};  // at its bottom-right corner
  glm::vec2 pixelSize{0.0f};
  // Left, bottom, right, top, in pixels of the picture.
  glm::vec4 border{0.0f};
  // Pixels per canvas unit: a sliced corner of b pixels is b / pixelsPerUnit units.
  float pixelsPerUnit = 1.0f;

  int textureId() const { return texture ? texture->id() : 0; }
  // Texture coordinates of a point of the picture given as fractions from its bottom-left.
  glm::vec2 UvAt(glm::vec2 fraction) const {
    return {uvMin.x + (uvMax.x - uvMin.x) * fraction.x, uvMax.y + (uvMin.y - uvMax.y) * fraction.y};
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
