#pragma once
// Settings for an element and everything below it: a shared alpha (panels fade through it),
// whether its buttons, toggles and sliders answer (interactable), and whether the pointer can
// hit anything in it (blocksRaycasts off lets presses fall through to what lies beneath).
// Nested groups multiply their alphas and combine their switches, unless a group ignores the
// ones above it.
#include "engine/ui/UiPart.h"

namespace engine {

class SceneObject;

class CanvasGroup : public UiPart {
 public:
  UiPartKind uiPartKind() const override { return UiPartKind::Group; }

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Whether the groups above (and on) an object let its controls answer.
bool GroupsAllowInteraction(const SceneObject& object);

}  // namespace engine
