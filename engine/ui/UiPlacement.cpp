/*
 * Builds 2D placements by composing local matrices from an object up to its canvas or root.
 */
#include "engine/ui/UiPlacement.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Affine2D LocalPlacement(const Transform& transform) {
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), transform.localPosition()) *
                          glm::mat4_cast(transform.localRotation()) *
                          glm::scale(glm::mat4(1.0f), transform.localScale());
  return Affine2D::FromMatrix(local);
}

Affine2D PlacementOnScreen(const Transform& transform) {
  Affine2D placement = LocalPlacement(transform);
  for (const Transform* level = &transform; level->parent(); level = level->parent()) {
    const auto* rect = level->sceneObject().GetComponent<RectTransform>();
    // This level's own placement is already included; stopping here leaves out everything above
    // it.
    if (rect && rect->placedByCanvas()) break;
    // The parent goes on the left, so the child's map is applied to a point first.
    placement = LocalPlacement(*level->parent()) * placement;
  }
  return placement;
}

}  // namespace engine
