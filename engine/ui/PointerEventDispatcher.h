#pragma once
// Pointer events of an element as events that other components listen to (a hold button
// listens for down and up). It takes every kind of pointer event (see PointerHandler).
#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class PointerEventDispatcher : public Component, public PointerHandler {
 public:
  Event<const PointerEvent&> onPointerDown;
  Event<const PointerEvent&> onPointerUp;
  Event<const PointerEvent&> onPointerClick;
  Event<const PointerEvent&> onBeginDrag;
  Event<const PointerEvent&> onDrag;
  Event<const PointerEvent&> onEndDrag;

  void OnPointerDown(const PointerEvent& event) override { onPointerDown.Invoke(event); }
  void OnPointerUp(const PointerEvent& event) override { onPointerUp.Invoke(event); }
  void OnPointerClick(const PointerEvent& event) override { onPointerClick.Invoke(event); }
  void OnBeginDrag(const PointerEvent& event) override { onBeginDrag.Invoke(event); }
  void OnDrag(const PointerEvent& event) override { onDrag.Invoke(event); }
  void OnEndDrag(const PointerEvent& event) override { onEndDrag.Invoke(event); }
};

}  // namespace engine
