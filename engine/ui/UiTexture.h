#pragma once
// Textures of the user interface: CPU images with an id, which the renderer uploads when they
// are dirty. Texture coordinates: u = x / width, v = y / height, so v = 0 is the image's first
// (top) pixel row; the renderer uploads the rows in memory order and samples with these
// coordinates as they are.
//
// A texture can be made blank by size and given pictures to paint later: its pixels exist and
// its pictures are painted the first time anyone reads them (the renderer's first upload). A run
// that never draws (headless, most tests) never pays for painting the interface.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/RgbaImage.h"

namespace engine {

// Paints a picture of a size known beforehand.
using PicturePainter = std::function<RgbaImage()>;

class UiTexture {
 public:
  UiTexture(int id, RgbaImage image)
      : id_(id), width_(image.width), height_(image.height), image_(std::move(image)) {}
  // Transparent pixels, made when first read.
  UiTexture(int id, int width, int height) : id_(id), width_(width), height_(height) {}

  int id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Paints whatever is still to be painted first.
  const RgbaImage& image() const;

  // Editing marks the texture for upload.
  RgbaImage& EditImage();
  // `paint` is called once, when the pixels are first read, and what it paints is copied with
  // its top-left corner at `position`. Throws std::logic_error there if the picture is not
  // `size` (a painter that lies about its size would spill into its neighbours).
  void PaintLater(glm::ivec2 position, glm::ivec2 size, PicturePainter paint);
  // Pictures waiting for their first read.
  size_t unpainted() const { return pending_.size(); }

  // The renderer's side: upload when dirty, then clear the flag.
  bool dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }
  // Counts edits, for a renderer that keeps several contexts.
  uint64_t version() const { return version_; }

 private:
  struct Pending {
    glm::ivec2 position;
    glm::ivec2 size;
    PicturePainter paint;
  };
  void PaintPending() const;

  int id_;
  int width_;
  int height_;
  mutable RgbaImage image_;
  mutable std::vector<Pending> pending_;
  bool dirty_ = true;
  uint64_t version_ = 1;
};

using UiTexturePtr = std::shared_ptr<UiTexture>;

// Every texture the user interface has made, by id (ids start at 1; 0 means none).
class UiTextureStore {
 public:
  UiTexturePtr Create(RgbaImage image);
  // A blank texture whose pixels are made when first read.
  UiTexturePtr CreateBlank(int width, int height);
  // Null for an unknown id.
  UiTexture* Find(int id) const;
  const std::vector<UiTexturePtr>& textures() const { return textures_; }

 private:
  std::vector<UiTexturePtr> textures_;
};

}  // namespace engine
