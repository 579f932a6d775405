#pragma once
// Clips everything below its element to the element's rectangle (as it lies on the screen,
// axis-aligned): a scroll view's viewport. Clipped-away parts are neither drawn nor hit.
#include "engine/ui/UiPart.h"

namespace engine {

class RectMask : public UiPart {
 public:
  UiPartKind uiPartKind() const override { return UiPartKind::Mask; }
};

}  // namespace engine
