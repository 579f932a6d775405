#pragma once
// The pointer's press, drag and release, turned into element events (see PointerEvents.h for
// who gets what). One primary pointer; the router remembers the pressed and dragged objects
// weakly, so an element destroyed mid-press simply gets nothing more.
#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputService.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class PointerRouter {
 public:
  // Pixels the pointer may wander before a press becomes a drag.
  static constexpr float kDragThreshold = 10.0f;
  // The topmost hit target at a screen point, or null.
  using HitTest = std::function<SceneObject*(glm::vec2)>;

  void Process(const PointerSample& sample, const HitTest& hitTest);
  void Scroll(glm::vec2 position, glm::vec2 delta, const HitTest& hitTest);
  // Ends a press whose release never came through (the pointer is up, yet a press is open).
  void ReleaseIfUp(bool pointerHeld, glm::vec2 position, const HitTest& hitTest);

  bool pressing() const { return pressing_; }
  SceneObject* pressedObject() const { return event_.pressObject.get(); }
  SceneObject* dragObject() const { return dragging_ ? drag_.get() : nullptr; }

 private:
  void Down(glm::vec2 position, const HitTest& hitTest);
  void Move(glm::vec2 position, const HitTest& hitTest);
  void Up(glm::vec2 position, const HitTest& hitTest);

  PointerEvent event_;
  Ref<SceneObject> drag_;
  bool pressing_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
};

}  // namespace engine
