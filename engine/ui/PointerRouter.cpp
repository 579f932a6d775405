/*
 * Follows one press from down to up and calls the handlers of the scene objects it concerns. Down
 * opens the press and fixes the pressed object and the drag candidate, Move may turn it into a
 * drag, and Up closes it and clears the state; Move and Up do nothing unless a press is open.
 * Handlers are found by climbing from the hit object and called through Execute with the shared
 * event_, while Scroll uses an event of its own.
 */
#include "engine/ui/PointerRouter.h"

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
namespace {

// Every enabled component of the object implementing Handler (the object's own, not its
// parents'). Taken as weak references first, so a handler that destroys another is safe.
template <class Handler>
std::vector<std::weak_ptr<Object>> HandlersOn(const SceneObject& object) {
  std::vector<std::weak_ptr<Object>> found;
  if (!object.activeInHierarchy()) return found;
  for (const auto& component : object.components()) {
    if (component->IsDestroyed() || !component->enabled()) continue;
    if (dynamic_cast<Handler*>(component.get())) found.push_back(component);
  }
  return found;
}

template <class Handler>
bool Handles(const SceneObject& object) {
  return !HandlersOn<Handler>(object).empty();
}

// The object itself or its nearest parent with a handler of this kind.
template <class Handler>
SceneObject* FindUpwards(SceneObject* start) {
  for (SceneObject* object = start; object;
       object = object->transform().parent() ? &object->transform().parent()->sceneObject()
                                             : nullptr) {
    // An object whose handlers of this kind are all disabled counts as having none, so the climb
    // goes on past it.
    if (Handles<Handler>(*object)) return object;
  }
  return nullptr;
}

template <class Handler, class Call>
void Execute(const Ref<SceneObject>& target, Call call) {
  SceneObject* object = target.get();
  if (!object) return;
  for (const auto& weak : HandlersOn<Handler>(*object)) {
    auto component = std::dynamic_pointer_cast<Component>(weak.lock());
    // Checked again before each call, because an earlier handler in this loop may have destroyed
    // or disabled this one.
    if (!component || component->IsDestroyed() || !component->isActiveAndEnabled()) continue;
    call(*dynamic_cast<Handler*>(component.get()));
  }
}

bool UsesThreshold(const Ref<SceneObject>& target) {
  bool uses = true;
  Execute<DragHandler>(
      target, [&uses](DragHandler& handler) { uses = uses && handler.usesDragThreshold(); });
  return uses;
}

}  // namespace

void PointerRouter::Process(const PointerSample& sample, const HitTest& hitTest) {
  switch (sample.action) {
    case PointerAction::Down:
      Down(sample.position, hitTest);
      break;
    case PointerAction::Move:
      Move(sample.position, hitTest);
      break;
    case PointerAction::Up:
      Up(sample.position, hitTest);
      break;
  }
}

void PointerRouter::Down(glm::vec2 position, const HitTest& hitTest) {
  // A second down during an open press is ignored, so the first press keeps its objects.
  if (pressing_) return;
  SceneObject* hit = hitTest(position);
  event_ = PointerEvent{};
  event_.position = event_.pressPosition = position;
  event_.hitObject = hit;
  pressing_ = true;
  dragging_ = false;
  eligibleForClick_ = true;

  if (SceneObject* pressed = FindUpwards<PointerDownHandler>(hit)) {
    event_.pressObject = pressed;
    Execute<PointerDownHandler>(event_.pressObject,
                                [this](PointerDownHandler& h) { h.OnPointerDown(event_); });
  } else {
    event_.pressObject = FindUpwards<PointerClickHandler>(hit);
  }
  // Only a candidate: the drag itself begins in Move, and stays with this object even when the
  // pointer leaves it.
  drag_ = FindUpwards<DragHandler>(hit);
}

void PointerRouter::Move(glm::vec2 position, const HitTest& hitTest) {
  if (!pressing_) return;
  event_.delta = position - event_.position;
  event_.position = position;
  event_.hitObject = hitTest(position);
  if (!dragging_ && drag_) {
    // Measured straight from the press point, not along the path: (100, 100) to (106, 108) is
    // exactly 10 and begins the drag.
    const bool farEnough = glm::distance(position, event_.pressPosition) >= kDragThreshold;
    if (farEnough || !UsesThreshold(drag_)) {
      dragging_ = true;
      event_.dragging = true;
      Execute<DragHandler>(drag_, [this](DragHandler& h) { h.OnBeginDrag(event_); });
      // An object that holds both press and drag keeps its press, and can still get a click from
      // Up.
      if (!(event_.pressObject == drag_)) {
        Execute<PointerUpHandler>(event_.pressObject,
                                  [this](PointerUpHandler& h) { h.OnPointerUp(event_); });
        eligibleForClick_ = false;
        event_.pressObject = nullptr;
      }
    }
  }
  // The move that begins a drag also delivers its first OnDrag, with the delta since the last
  // event, not since the press.
  if (dragging_ && event_.delta != glm::vec2(0.0f)) {
    Execute<DragHandler>(drag_, [this](DragHandler& h) { h.OnDrag(event_); });
  }
}

void PointerRouter::Up(glm::vec2 position, const HitTest& hitTest) {
  if (!pressing_) return;
  // A release away from the last known position is played as a move first, so a fast flick can
  // still begin a drag.
  if (position != event_.position) Move(position, hitTest);
  event_.delta = glm::vec2(0.0f);
  SceneObject* hit = hitTest(position);
  event_.hitObject = hit;
  Execute<PointerUpHandler>(event_.pressObject,
                            [this](PointerUpHandler& h) { h.OnPointerUp(event_); });
  SceneObject* clickTarget = FindUpwards<PointerClickHandler>(hit);
  // A child with only a down handler inside a clickable parent takes the press, so the two objects
  // differ and the parent gets no click.
  if (eligibleForClick_ && clickTarget && event_.pressObject == clickTarget) {
    Execute<PointerClickHandler>(event_.pressObject,
                                 [this](PointerClickHandler& h) { h.OnPointerClick(event_); });
  }
  if (dragging_) {
    Execute<DragHandler>(drag_, [this](DragHandler& h) { h.OnEndDrag(event_); });
  }
  // Cleared only after up, click and end of drag have gone out, so those handlers still see the
  // press as open.
  pressing_ = false;
  dragging_ = false;
  eligibleForClick_ = false;
  event_.pressObject = nullptr;
  event_.dragging = false;
  drag_ = nullptr;
}

void PointerRouter::Scroll(glm::vec2 position, glm::vec2 delta, const HitTest& hitTest) {
  if (delta == glm::vec2(0.0f)) return;
  SceneObject* hit = hitTest(position);
  // A separate event leaves event_ alone, so turning the wheel during a press does not upset the
  // next move's delta.
  PointerEvent event;
  event.position = position;
  event.scrollDelta = delta;
  event.hitObject = hit;
  Execute<ScrollHandler>(Ref<SceneObject>(FindUpwards<ScrollHandler>(hit)),
                         [&event](ScrollHandler& h) { h.OnScroll(event); });
}

void PointerRouter::ReleaseIfUp(bool pointerHeld, glm::vec2 position, const HitTest& hitTest) {
  if (pressing_ && !pointerHeld) Up(position, hitTest);
}

}  // namespace engine
