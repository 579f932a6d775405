#pragma once
// A toggle: a click flips it while it is interactable. Its graphic (a check mark, a knob's
// "on" picture) is shown only while it is on. onValueChanged fires on every change, also one
// made by code, but not when the value stays the same.
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnEnabled() override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace engine
