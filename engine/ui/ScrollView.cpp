/*
 * Turns pointer drags, wheel steps and frame time into an anchored position for the content. The
 * drag and wheel handlers move the content at once, while the late-frame step springs it back,
 * lets it coast and measures the speed of a drag. They ask OffsetAfter how far a move would leave
 * the limits and finish in MoveContentTo, which drops movement on a locked axis. velocity_ and
 * previousPosition_ carry the motion from frame to frame, so a released drag already has its
 * speed.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Pulling past an end moves the content less and less: at most one view's length.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0.0f;
  const float sign = overStretch < 0 ? -1.0f : 1.0f;
  // The result nears viewSize but does not reach it: with a view of 100, a pull of 100 gives (1 -
  // 1 / 1.55) * 100, about 35.
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Keeps omega finite when the caller passes a time of zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x). It stays between 0 and 1 for x >= 0, so one long frame cannot make the
  // spring blow up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (result > target)) {
    // Two false tests count as well: coming from above, a result at or below the target has
    // arrived. The velocity then becomes zero, since result equals target.
    result = target;
    velocity = deltaTime > 0 ? (result - target) / deltaTime : 0.0f;
  }
  return result;
}

}  // namespace

RectTransform* ScrollView::ViewportRect() const {
  if (!viewport.IsEmpty()) return viewport.get();
  return sceneObject().GetComponent<RectTransform>();
}

// Works on the box around the content's four corners in viewport space, so turned or scaled
// content is measured as it appears. A zero result means either that the content is within its
// limits or that no limit can be worked out.
glm::vec2 ScrollView::OffsetAfter(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  RectTransform* view = ViewportRect();
  RectTransform* moved = content.get();
  if (movementType == ScrollMovement::Unrestricted || !view || !moved) return offset;
  const UiRect viewBounds = view->rect();
  // The content's rectangle as it lies in the viewport.
  glm::vec2 low(std::numeric_limits<float>::max());
  // lowest() is the most negative float; min() would be the smallest positive one and break
  // negative coordinates.
  glm::vec2 high(std::numeric_limits<float>::lowest());
  for (const glm::vec2& corner : moved->ScreenCorners()) {
    const auto local = view->ScreenToLocal(corner);
    if (!local) return offset;
    low = glm::min(low, *local);
    high = glm::max(high, *local);
  }
  for (int axis = 0; axis < 2; ++axis) {
    if (!Allows(axis)) continue;
    float contentLow = low[axis] + delta[axis];
    float contentHigh = high[axis] + delta[axis];
    const float excess = viewBounds.size()[axis] - (contentHigh - contentLow);
    // Content smaller than the view is held as if it filled the view about its pivot.
    if (excess > 0) {
      // With a view of 100, content of 60 and pivot 1, excess is 40 and shift 20: the low edge
      // moves down by 40 and the high edge stays, so the content is held at its high end. Pivot
      // 0.5 adds 20 to each side.
      const float shift = excess * (moved->pivot()[axis] - 0.5f);
      contentLow -= shift + excess * 0.5f;
      contentHigh += -shift + excess * 0.5f;
    }
    if (contentLow > viewBounds.min[axis]) {
      // A view of 0..100 with content at 10..210 shows a gap of 10 at the low end, so the offset
      // is -10.
      offset[axis] = viewBounds.min[axis] - contentLow;
    } else if (contentHigh < viewBounds.max[axis]) {
      offset[axis] = viewBounds.max[axis] - contentHigh;
    }
  }
  return offset;
}

void ScrollView::MoveContentTo(glm::vec2 position) {
  RectTransform* moved = content.get();
  if (!moved) return;
  const glm::vec2 current = moved->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) moved->SetAnchoredPosition(position);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  RectTransform* view = ViewportRect();
  RectTransform* moved = content.get();
  if (!view || !moved) return;
  // From where the press began, so the content stays under the finger through the threshold.
  const auto local = view->ScreenToLocal(event.pressPosition);
  if (!local) return;
  velocity_ = glm::vec2(0.0f);
  dragging_ = true;
  pointerStart_ = *local;
  contentStart_ = moved->anchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  RectTransform* view = ViewportRect();
  RectTransform* moved = content.get();
  if (!dragging_ || !view || !moved) return;
  const auto local = view->ScreenToLocal(event.position);
  if (!local) return;
  // Measured from the start of the drag, not from the last event, so limits and rubber applied on
  // the way do not add up.
  glm::vec2 position = contentStart_ + (*local - pointerStart_);
  const glm::vec2 offset = OffsetAfter(position - moved->anchoredPosition());
  position += offset;
  if (movementType == ScrollMovement::Elastic) {
    const glm::vec2 viewSize = view->rect().size();
    for (int axis = 0; axis < 2; ++axis) {
      // The whole excess was taken off above; this gives the softened part back. An offset of -100
      // in a view of 100 leaves the content about 35 past its end.
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
  }
  MoveContentTo(position);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  // velocity_ is kept, because OnLateFrame coasts or springs on from it.
  dragging_ = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
  RectTransform* moved = content.get();
  if (!moved) return;
  glm::vec2 delta = event.scrollDelta * scrollSensitivity;
  // The wheel pushed away from the user shows what lies above: the content moves down.
  delta.y = -delta.y;
  // With one open axis, both wheel directions drive it, so a sideways wheel also scrolls a
  // vertical list.
  if (vertical && !horizontal) delta = {0.0f, delta.y + delta.x};
  if (horizontal && !vertical) delta = {delta.x + delta.y, 0.0f};
  glm::vec2 position = moved->anchoredPosition() + delta;
  // An Elastic view may be wheeled past its end; OnLateFrame then springs it back.
  if (movementType == ScrollMovement::Clamped) {
    position += OffsetAfter(position - moved->anchoredPosition());
  }
  StopMovement();
  MoveContentTo(position);
}

void ScrollView::OnLateFrame() {
  RectTransform* moved = content.get();
  if (!moved) return;
  const float deltaTime = Time().unscaledDeltaTime();
  if (deltaTime <= 0) return;
  const glm::vec2 offset = OffsetAfter(glm::vec2(0.0f));
  glm::vec2 position = moved->anchoredPosition();
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == ScrollMovement::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        position[axis] =
            SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, deltaTime);
        velocity_[axis] = std::abs(speed) < 1 ? 0.0f : speed;
      } else if (inertia) {
        // The rate is the share of speed left after one second: 100 becomes 13.5 at 0.135,
        // whatever the frame rate.
        velocity_[axis] *= std::pow(decelerationRate, deltaTime);
        // The decay alone would only creep towards zero, so slow motion is cut off here.
        if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * deltaTime;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType == ScrollMovement::Clamped) {
      position += OffsetAfter(position - moved->anchoredPosition());
    }
    MoveContentTo(position);
  }
  if (dragging_ && inertia) {
    const glm::vec2 moment = (moved->anchoredPosition() - previousPosition_) / deltaTime;
    // Blends over several frames so that one jerky frame does not decide the throw: a 0.02 s frame
    // counts for a fifth, one of 0.1 s or more replaces the old speed.
    velocity_ = glm::mix(velocity_, moment, std::min(1.0f, deltaTime * 10));
  }
  previousPosition_ = moved->anchoredPosition();
}

void ScrollView::OnDisabled() {
  dragging_ = false;
  StopMovement();
}

}  // namespace engine
