#pragma once
// The stage interface's own coloured pictures, painted in code from a few shapes: the emoji
// faces of the complete and fail panels, the pointer hand, and the two looks of a toggle.
// Each is painted once per engine and kept in the interface's atlas.
#include "engine/ui/Sprite.h"

namespace content {

enum class StageArt {
  HappySmile,
  HappyStarEyes,
  HappyLaugh,
  SadFrown,
  SadCrying,
  SadDizzy,
  HandPoint,
  HandFist,
  ToggleFillOn,
  ToggleFillOff,
  ToggleKnobOn,
  ToggleKnobOff,
  FastForward,
};

engine::SpritePtr StageSprite(StageArt art);

}  // namespace content
