/*
 * Flips a two-state value and shows or hides its graphic to match before listeners are told, so a
 * listener finds both already up to date.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnabled() {
  Selectable::OnEnabled();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* shown = graphic.get()) shown->SetEnabled(isOn_);
}

}  // namespace engine
