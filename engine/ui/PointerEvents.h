#pragma once
// Pointer events on interface elements, and the interfaces a component implements to get
// them. The pointer goes to the topmost element under it that is a hit target (an image or a
// label with raycastTarget on, not under a canvas group that lets presses through); each kind
// of event then goes to the nearest object, from the hit one up through its parents, with a
// component that handles that kind. So a label on a button passes its presses to the button,
// and a button inside a scroll view still lets the view be dragged.
//
//   down   to the nearest PointerDownHandler (the "pressed" object; without one, the nearest
//          PointerClickHandler is pressed instead)
//   up     to the pressed object when the pointer is released, wherever it is then
//   click  to the pressed object, if the release is over the same click handler
//   drag   begin / drag / end to the nearest DragHandler once the pointer has moved more than
//          kDragThreshold pixels from where it went down (at once for handlers that want no
//          threshold). When the drag goes to another object than the pressed one, the pressed
//          one gets its up at that moment and no click follows.
//   scroll (mouse wheel) to the nearest ScrollHandler under the pointer
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

struct PointerEvent {
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 delta{0.0f};          // since the previous event of this press
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
  glm::vec2 scrollDelta{0.0f};
  Ref<SceneObject> hitObject;    // the topmost hit target under the pointer, if any
  Ref<SceneObject> pressObject;  // the object that took the press
  bool dragging = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent&) {}
  // Sliders and joysticks follow the pointer from its first pixel of motion.
  virtual bool usesDragThreshold() const { return true; }
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEvent& event) = 0;
};

// All of the above at once, each doing nothing until overridden. An element implementing it
// takes every kind of event, none passes on to its parents.
class PointerHandler : public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler,
                       public DragHandler {
 public:
  void OnPointerDown(const PointerEvent&) override {}
  void OnPointerUp(const PointerEvent&) override {}
  void OnPointerClick(const PointerEvent&) override {}
  void OnDrag(const PointerEvent&) override {}
};

}  // namespace engine
