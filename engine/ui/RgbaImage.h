#pragma once
// A CPU image: rows top-down, 4 bytes per pixel (r, g, b, a), alpha not
// premultiplied. Sprites and glyphs are drawn into these before they go into a texture.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

  uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * width + x) * 4];
  }
  // Copies `source` with its top-left corner at (x, y); the caller keeps it inside.
  void Blit(const RgbaImage& source, int x, int y);
};

inline void RgbaImage::Blit(const RgbaImage& source, int x, int y) {
  for (int row = 0; row < source.height; ++row) {
    const uint8_t* from = source.At(0, row);
    std::copy(from, from + static_cast<size_t>(source.width) * 4, At(x, y + row));
  }
}

}  // namespace engine
