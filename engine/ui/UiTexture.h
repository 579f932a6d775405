#pragma once
// Textures of the user interface: CPU images with an id, which the renderer uploads when they
// are dirty. Texture coordinates: u = x / width, v = y / height, so v = 0 is the image's first
// (top) pixel row; the renderer uploads the rows in memory order and samples with these
// coordinates as they are.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/RgbaImage.h"

namespace engine {

class UiTexture {
 public:
  UiTexture(int id, RgbaImage image) : id_(id), image_(std::move(image)) {}

  int id() const { return id_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const RgbaImage& image() const { return image_; }

  // Editing marks the texture for upload.
  RgbaImage& EditImage() {
    dirty_ = true;
    ++version_;
    return image_;
  }
  // The renderer's side: upload when dirty, then clear the flag.
  bool dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }
  // Counts edits, for a renderer that keeps several contexts.
  uint64_t version() const { return version_; }

 private:
  int id_;
  RgbaImage image_;
  bool dirty_ = true;
  uint64_t version_ = 1;
};

using UiTexturePtr = std::shared_ptr<UiTexture>;

// Every texture the user interface has made, by id (ids start at 1; 0 means none).
class UiTextureStore {
 public:
  UiTexturePtr Create(RgbaImage image);
  // Null for an unknown id.
  UiTexture* Find(int id) const;
  const std::vector<UiTexturePtr>& textures() const { return textures_; }

 private:
  std::vector<UiTexturePtr> textures_;
};

}  // namespace engine
