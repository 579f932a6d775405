/*
 * Keeps CPU images whose pixels may be produced late, and gives them ids. PaintLater only queues a
 * painter; reading through image() or EditImage() first makes the pixels and then runs the queue
 * in order. Queuing and editing both set the dirty flag and raise the version, so a renderer
 * learns of the change before anything is painted.
 */
#include "engine/ui/UiTexture.h"

#include <stdexcept>
#include <string>

namespace engine {

const RgbaImage& UiTexture::image() const {
  PaintPending();
  return image_;
}

RgbaImage& UiTexture::EditImage() {
  // Queued pictures go in first, so the caller's edits land on top instead of being painted over
  // later.
  PaintPending();
  dirty_ = true;
  ++version_;
  return image_;
}

void UiTexture::PaintLater(glm::ivec2 position, glm::ivec2 size, PicturePainter paint) {
  pending_.push_back({position, size, std::move(paint)});
  dirty_ = true;
  ++version_;
}

void UiTexture::PaintPending() const {
  if (image_.width != width_ || image_.height != height_) image_ = RgbaImage(width_, height_);
  // Taken out first: a painter that throws leaves no half-done list behind.
  std::vector<Pending> pending = std::move(pending_);
  // A moved-from vector has no promised contents, so it is emptied explicitly.
  pending_.clear();
  for (Pending& picture : pending) {
    const RgbaImage painted = picture.paint();
    if (painted.width != picture.size.x || painted.height != picture.size.y) {
      throw std::logic_error("texture " + std::to_string(id_) + ": a picture painted " +
                             std::to_string(painted.width) + "x" + std::to_string(painted.height) +
                             " where " + std::to_string(picture.size.x) + "x" +
                             std::to_string(picture.size.y) + " was set aside");
    }
    image_.Blit(painted, picture.position.x, picture.position.y);
  }
}

UiTexturePtr UiTextureStore::Create(RgbaImage image) {
  // An id is the index plus one, which Find relies on; removing or reordering entries would break
  // it.
  const int id = static_cast<int>(textures_.size()) + 1;
  textures_.push_back(std::make_shared<UiTexture>(id, std::move(image)));
  return textures_.back();
}

UiTexturePtr UiTextureStore::CreateBlank(int width, int height) {
  const int id = static_cast<int>(textures_.size()) + 1;
  textures_.push_back(std::make_shared<UiTexture>(id, width, height));
  return textures_.back();
}

UiTexture* UiTextureStore::Find(int id) const {
  if (id < 1 || id > static_cast<int>(textures_.size())) return nullptr;
  return textures_[static_cast<size_t>(id - 1)].get();
}

}  // namespace engine
