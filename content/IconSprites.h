#pragma once
// Pictures painted in code from a signed distance (negative inside, pixels, y up, on a square of
// kIconSize): white shapes with smooth edges on transparent pixels, so an image's colour tints
// them. Each is painted once per engine and kept in the interface's atlas.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/RgbaImage.h"
#include "engine/ui/Sprite.h"

namespace content {

inline constexpr int kIconSize = 128;

engine::RgbaImage PaintIcon(const std::function<float(glm::vec2)>& distance);

// The sprite kept under `key`, made with `make` when there is none yet for the current engine
// (a sprite whose texture is not in the current interface belongs to an engine that is gone).
engine::SpritePtr CachedSprite(const std::string& key,
                               const std::function<engine::SpritePtr()>& make);

}  // namespace content
