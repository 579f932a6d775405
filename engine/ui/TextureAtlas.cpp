/*
 * Reserves a spot for each picture, hands its painter to the page and returns where the picture
 * will be. Reserve chooses between a separate page for an oversized picture and the shelves of the
 * current page. Only the newest shared page is packed, so room left in earlier ones is not used
 * again.
 */
#include "engine/ui/TextureAtlas.h"

#include <algorithm>

namespace engine {

TextureAtlas::TextureAtlas(UiTextureStore& store, int pageSize, int padding)
    : store_(store), pageSize_(pageSize), padding_(padding) {}

void TextureAtlas::StartPage() {
  packing_ = store_.CreateBlank(pageSize_, pageSize_);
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
    // The extra padding_ in both tests is the margin at the page's top and left edges. With
    // padding 2, a first picture of 20 by 10 sits at (2, 2) on a shelf 12 high; the next picture
    // on it starts at x 24, and the next shelf at y 14.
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

AtlasRegion TextureAtlas::Region(const UiTexturePtr& page, glm::ivec2 position, glm::ivec2 size) {
  // An oversized picture's page has its own dimensions, so dividing by pageSize_ would give wrong
  // coordinates.
  const glm::vec2 pageSize(page->width(), page->height());
  AtlasRegion region;
  region.texture = page;
  region.pixelPosition = position;
  region.pixelSize = size;
  region.uvMin = glm::vec2(position) / pageSize;
  region.uvMax = glm::vec2(position + size) / pageSize;
  return region;
}

std::pair<UiTexturePtr, glm::ivec2> TextureAtlas::Reserve(glm::ivec2 size) {
  if (std::max(size.x, size.y) + 2 * padding_ > pageSize_) {
    auto own = store_.CreateBlank(size.x + 2 * padding_, size.y + 2 * padding_);
    pages_.push_back(own);
    return {own, glm::ivec2(padding_)};
  }
  std::optional<glm::ivec2> position = Place(size.x, size.y);
  if (!position) {
    StartPage();
    // An empty page has room for whatever passed the size check above, so this second try yields
    // the position dereferenced below.
    position = Place(size.x, size.y);
  }
  return {packing_, *position};
}

AtlasRegion TextureAtlas::Add(const RgbaImage& image) {
  // Copied in as a painter too: blitting now would paint the page's waiting pictures.
  return Add({image.width, image.height}, [image] { return image; });
}

AtlasRegion TextureAtlas::Add(glm::ivec2 size, PicturePainter paint) {
  auto [page, position] = Reserve(size);
  page->PaintLater(position, size, std::move(paint));
  return Region(page, position, size);
}

}  // namespace engine
