#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

bool GroupsAllowInteraction(const SceneObject& object) {
  // Asked by every control every frame: no lists are made on the way up.
  for (const Transform* level = &object.transform(); level; level = level->parent()) {
    for (const auto& component : level->sceneObject().components()) {
      if (component->IsDestroyed() || !component->enabled()) continue;
      const auto* part = dynamic_cast<const UiPart*>(component.get());
      if (!part || part->uiPartKind() != UiPartKind::Group) continue;
      const auto* group = static_cast<const CanvasGroup*>(part);
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace engine
