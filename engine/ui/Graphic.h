#pragma once
// Something drawn on a canvas: an image or a text label. It draws in its scene object's
// rectangle, in hierarchy order (a parent under its children, later siblings over earlier
// ones), and, when `raycastTarget` is on, it is what the pointer hits.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiMeshWriter.h"
#include "engine/ui/UiPart.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;
class UiResources;

class Graphic : public UiPart {
 public:
  UiPartKind uiPartKind() const override { return UiPartKind::Graphic; }

  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  // Multiplies `color`. Buttons put their pressed and disabled looks here, so the colour the
  // game sets (and animates) stays its own.
  glm::vec4 tint{1.0f};

  glm::vec4 drawColor() const { return color * tint; }
  // Null when the object has no rectangle: it then draws as an empty rectangle at its pivot.
  RectTransform* rectTransform() const;
  UiRect rect() const;

  // Writes the graphic's triangles in local units.
  virtual void Draw(UiMeshWriter& writer, const UiRect& rect, UiResources& resources) = 0;
};

}  // namespace engine
