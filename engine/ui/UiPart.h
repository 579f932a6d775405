#pragma once
// The components the interface's walk looks for on every object, every frame: rectangles,
// graphics, canvas groups and masks. They share this base so the walk tells them apart with
// one type test per component instead of one per kind.
#include "engine/core/Component.h"

namespace engine {

enum class UiPartKind { Rect, Graphic, Group, Mask };

class UiPart : public Component {
 public:
  virtual UiPartKind uiPartKind() const = 0;
};

}  // namespace engine
