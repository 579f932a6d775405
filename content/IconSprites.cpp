/*
 * Rasterises a distance function into a white image with coverage as alpha, and keeps finished
 * sprites in a static map that is checked against the current interface before reuse.
 */
#include "content/IconSprites.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/ui/UserInterface.h"

namespace content {

engine::RgbaImage PaintIcon(const std::function<float(glm::vec2)>& distance) {
  engine::RgbaImage image(kIconSize, kIconSize);
  for (int row = 0; row < kIconSize; ++row) {
    for (int x = 0; x < kIconSize; ++x) {
      // Samples pixel centres with y flipped: row 0 gives y = 127.5.
      const glm::vec2 p(x + 0.5f, kIconSize - row - 0.5f);
      // The edge fades over one pixel: distance 0 gives coverage 0.5, alpha 128.
      const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
      uint8_t* pixel = image.At(x, row);
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
    }
  }
  return image;
}

engine::SpritePtr CachedSprite(const std::string& key,
                               const std::function<engine::SpritePtr()>& make) {
  static std::map<std::string, engine::SpritePtr, std::less<>> cache;
  engine::UiResources& resources = engine::UserInterface().resources();
  const auto cached = cache.find(key);
  if (cached != cache.end()) {
    const engine::SpritePtr& sprite = cached->second;
    // An id alone could match another engine's texture, so the pointers must agree too.
    if (sprite && sprite->texture &&
        resources.textures().Find(sprite->textureId()) == sprite->texture.get()) {
      return sprite;
    }
  }
  engine::SpritePtr sprite = make();
  cache[key] = sprite;
  return sprite;
}

}  // namespace content
