/*
 * Saves RGBA images as PNG files and loads them back through the stb libraries, whose
 * implementations the macros compile into this one translation unit.
 */
#include "engine/render/PngFile.h"

#include <cerrno>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace engine {

bool WritePng(const std::filesystem::path& path, const RgbaImage& image, std::string* error) {
  if (image.width <= 0 || image.height <= 0) {
    if (error) *error = "the image is empty";
    return false;
  }
  // Cleared first because errno keeps the value of an earlier failure, which would otherwise be
  // reported as the reason.
  errno = 0;
  const int ok = stbi_write_png(path.string().c_str(), image.width, image.height, 4,
                                image.pixels.data(), image.width * 4);
  if (!ok && error) *error = errno ? std::strerror(errno) : "the file cannot be written";
  return ok != 0;
}

std::optional<RgbaImage> ReadPng(const std::filesystem::path& path) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb expand grey or RGB files to four bytes a pixel; channels still receives
  // the file's own count.
  unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) return std::nullopt;
  RgbaImage image(width, height);
  std::memcpy(image.pixels.data(), pixels, image.pixels.size());
  stbi_image_free(pixels);
  return image;
}

}  // namespace engine
