#pragma once
// A button: a click (press and release over it) fires onClick while it is interactable.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
