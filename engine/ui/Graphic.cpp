/*
 * Looks up the rectangle beside a graphic on its scene object, giving an empty one when there is
 * none.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return sceneObject().GetComponent<RectTransform>();
}

UiRect Graphic::rect() const {
  const RectTransform* rect = rectTransform();
  return rect ? rect->rect() : UiRect{};
}

}  // namespace engine
