#pragma once
// Where a transform's local space lies on the screen: the x-y part of each local matrix,
// multiplied up the parents to the canvas (whose own transform the canvas keeps at the screen
// centre with its scale factor), or to the root for an object outside any canvas.
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace engine {

Affine2D LocalPlacement(const Transform& transform);
Affine2D PlacementOnScreen(const Transform& transform);

}  // namespace engine
