#pragma once
// The interface's pictures, drawn in code: white shapes on transparent pixels with smooth
// edges, so an image's colour tints them and no art file is needed.
#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include <glm/vec4.hpp>

#include "engine/ui/RgbaImage.h"

namespace engine {

enum class SpriteShape {
  RoundedPanel,  // 96 px square, 32 px corners, sliced for panels of any size
  Circle,
  Ring,
  ToggleTrack,  // a pill, sliced
  ToggleKnob,
  SoundOn,
  SoundOff,
  Pause,
  Play,
  Retry,
  Arrow,  // points right
  Star,
  Heart,
  Coin,
  Settings,      // a gear
  RoundedFrame,  // the outline of a RoundedPanel, sliced: a focus or warning frame
};
inline constexpr int kSpriteShapeCount = static_cast<int>(SpriteShape::RoundedFrame) + 1;

std::string_view SpriteShapeName(SpriteShape shape);
RgbaImage DrawSpriteShape(SpriteShape shape);
// The size DrawSpriteShape paints, known without painting.
glm::ivec2 SpriteShapeSize(SpriteShape shape);
// A white shape on transparent pixels from its signed distance in pixels (negative inside,
// +y up), with one pixel of smoothing across the edge.
RgbaImage PaintDistance(int width, int height, const std::function<float(glm::vec2)>& distance);
// The nine-slice border (left, bottom, right, top, pixels); zero for pictures that only scale.
glm::vec4 SpriteShapeBorder(SpriteShape shape);

}  // namespace engine
