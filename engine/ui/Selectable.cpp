/*
 * Combines the control's own switch, the press flag and the canvas groups' answer into a tint or
 * an override sprite on the shown graphic. Changes to either flag refresh the look at once, and
 * the late-frame step repeats it. UpdateLook derives the look afresh from the current state, so
 * calling it again is harmless.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  UpdateLook();
}

bool Selectable::IsInteractable() const {
  return interactable_ && GroupsAllowInteraction(sceneObject());
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  UpdateLook();
}

// Clears the press without asking IsInteractable, so a control switched off while held does not
// stay pressed.
void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  UpdateLook();
}

void Selectable::OnEnabled() {
  UpdateLook();
}

void Selectable::OnDisabled() {
  pressed_ = false;
  UpdateLook();
}

// Canvas groups above may have changed since the last look.
void Selectable::OnLateFrame() {
  UpdateLook();
}

Graphic* Selectable::shownGraphic() const {
  if (!targetGraphic.IsEmpty()) return targetGraphic.get();
  return sceneObject().GetComponent<Graphic>();
}

void Selectable::UpdateLook() {
  Graphic* graphic = shownGraphic();
  if (!graphic) return;
  const bool answers = IsInteractable();
  switch (transition) {
    case SelectionTransition::None:
      break;
    case SelectionTransition::ColorTint:
      // Disabled is tested before pressed, so a control held down while its group closes shows the
      // disabled colour.
      graphic->tint = !answers   ? colors.disabledColor
                      : pressed_ ? colors.pressedColor
                                 : colors.normalColor;
      break;
    case SelectionTransition::SpriteSwap:
      if (auto* image = dynamic_cast<Image*>(graphic)) {
        image->overrideSprite = !answers   ? spriteState.disabledSprite
                                : pressed_ ? spriteState.pressedSprite
                                           : nullptr;
      }
      break;
  }
}

}  // namespace engine
