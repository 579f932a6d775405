#pragma once
// Packs many small images into a few large textures, so the whole interface draws with few
// texture changes. Rows ("shelves") fill left to right; a new page starts when one is full.
// Each image keeps a transparent margin so filtering never bleeds a neighbour in.
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiTexture.h"

namespace engine {

struct AtlasRegion {
  UiTexturePtr texture;
  glm::ivec2 pixelPosition{0};  // top-left corner in the page
  glm::ivec2 pixelSize{0};
  glm::vec2 uvMin{0.0f};  // at the image's top-left corner (v grows downwards)
  glm::vec2 uvMax{0.0f};
};

class TextureAtlas {
 public:
  TextureAtlas(UiTextureStore& store, int pageSize, int padding = 2);

  // An image wider or taller than a page gets a page of its own, and packing goes on in the
  // page it was filling.
  AtlasRegion Add(const RgbaImage& image);
  // The same for a picture painted only when its page's pixels are first read (every picture
  // lands in its page then, so adding one never paints the others).
  AtlasRegion Add(glm::ivec2 size, PicturePainter paint);
  const std::vector<UiTexturePtr>& pages() const { return pages_; }

 private:
  struct Shelf {
    int y;
    int height;
    int x;
  };
  std::optional<glm::ivec2> Place(int width, int height);
  void StartPage();
  // Where a picture of that size goes: a page of its own if it is too large for one.
  std::pair<UiTexturePtr, glm::ivec2> Reserve(glm::ivec2 size);
  static AtlasRegion Region(const UiTexturePtr& page, glm::ivec2 position, glm::ivec2 size);

  UiTextureStore& store_;
  int pageSize_;
  int padding_;
  std::vector<UiTexturePtr> pages_;
  UiTexturePtr packing_;        // the page being filled
  std::vector<Shelf> shelves_;  // of that page
  int nextShelfY_ = 0;
};

}  // namespace engine
