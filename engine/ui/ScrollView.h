#pragma once
// A scroll view: content larger than its viewport, dragged by the pointer (or moved by the
// mouse wheel). The viewport should carry a RectMask so the content is clipped to it. Past the
// content's ends the view either stops (Clamped), stretches and springs back (Elastic, over
// `elasticity` seconds), or lets go (Unrestricted); a released drag coasts on (inertia) and
// slows by `decelerationRate` per second. It runs on real time, so it works while the game
// is paused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView : public Component, public DragHandler, public ScrollHandler {
 public:
  // Content moves by its anchored position, so it should be a child of the viewport.
  Ref<RectTransform> content;
  // Empty: the scroll view's own rectangle.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  // Canvas units per wheel step.
  float scrollSensitivity = 40.0f;

  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool dragging() const { return dragging_; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;

 protected:
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  RectTransform* ViewportRect() const;
  // How far the content must move (per axis, viewport units) to be back inside its limits
  // after moving by `delta`.
  glm::vec2 OffsetAfter(glm::vec2 delta) const;
  void MoveContentTo(glm::vec2 position);
  bool Allows(int axis) const { return axis == 0 ? horizontal : vertical; }

  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f};  // viewport units
  glm::vec2 contentStart_{0.0f};
  glm::vec2 velocity_{0.0f};
  glm::vec2 previousPosition_{0.0f};
};

}  // namespace engine
