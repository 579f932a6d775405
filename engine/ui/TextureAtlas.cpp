#include "engine/ui/TextureAtlas.h"

#include <algorithm>

namespace engine {

TextureAtlas::TextureAtlas(UiTextureStore& store, int pageSize, int padding)
    : store_(store), pageSize_(pageSize), padding_(padding) {}

void TextureAtlas::StartPage() {
  packing_ = store_.Create(RgbaImage(pageSize_, pageSize_));
  pages_.push_back(packing_);
  shelves_.clear();
  nextShelfY_ = 0;
}

std::optional<glm::ivec2> TextureAtlas::Place(int width, int height) {
  if (!packing_) return std::nullopt;
  const int paddedWidth = width + padding_;
  const int paddedHeight = height + padding_;
  // The lowest shelf that fits wastes the least height.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    if (shelf.height < paddedHeight || shelf.x + paddedWidth > pageSize_) continue;
    if (!best || shelf.height < best->height) best = &shelf;
  }
  if (!best) {
    if (nextShelfY_ + paddedHeight + padding_ > pageSize_ || padding_ + paddedWidth > pageSize_) {
      return std::nullopt;
    }
    shelves_.push_back({nextShelfY_ + padding_, paddedHeight, padding_});
    nextShelfY_ += paddedHeight;
    best = &shelves_.back();
  }
  const glm::ivec2 position(best->x, best->y);
  best->x += paddedWidth;
  return position;
}

AtlasRegion TextureAtlas::Region(const UiTexturePtr& page, glm::ivec2 position,
                                 const RgbaImage& image) {
  page->EditImage().Blit(image, position.x, position.y);
  const glm::vec2 pageSize(page->width(), page->height());
  AtlasRegion region;
  region.texture = page;
  region.pixelPosition = position;
  region.pixelSize = {image.width, image.height};
  region.uvMin = glm::vec2(position) / pageSize;
  region.uvMax = glm::vec2(position + glm::ivec2(image.width, image.height)) / pageSize;
  return region;
}

AtlasRegion TextureAtlas::Add(const RgbaImage& image) {
  if (std::max(image.width, image.height) + 2 * padding_ > pageSize_) {
    auto own = store_.Create(RgbaImage(image.width + 2 * padding_, image.height + 2 * padding_));
    pages_.push_back(own);
    return Region(own, glm::ivec2(padding_), image);
  }
  std::optional<glm::ivec2> position = Place(image.width, image.height);
  if (!position) {
    StartPage();
    position = Place(image.width, image.height);
  }
  return Region(packing_, *position, image);
}

}  // namespace engine
