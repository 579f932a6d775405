#pragma once
// PNG files of RGBA images (rows top-down): screenshots out, and back in for checking them.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/ui/RgbaImage.h"

namespace engine {

// False (with the reason) when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const RgbaImage& image, std::string* error);
// Any PNG, converted to RGBA; nothing when it cannot be read.
std::optional<RgbaImage> ReadPng(const std::filesystem::path& path);

}  // namespace engine
