/*
 * Keeps an element's transform where its anchors, pivot, anchored position and size delta put it.
 * Setters take in any outside move, change their fields and call ApplyLayout, which writes the
 * local position and remembers it in written_; a later sync tells an outside move by its
 * difference from that value. Rectangles are computed on demand from the parent's, up the chain,
 * and the screen queries combine them with the transform's placement.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

glm::vec2 RectTransform::anchoredPosition() const {
  SyncFromTransform();
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
  SyncFromTransform();
  anchorMin_ = anchor;
  ApplyLayout();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
  SyncFromTransform();
  anchorMax_ = anchor;
  ApplyLayout();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  SyncFromTransform();
  anchorMin_ = min;
  anchorMax_ = max;
  ApplyLayout();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
  SyncFromTransform();
  // The anchored position stays, so the rectangle shifts about the pivot: at a width of 100, going
  // from 0.5 to 0 turns -50..50 into 0..100.
  pivot_ = pivot;
  ApplyLayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  // Syncing has to come first: ApplyLayout syncs too, and would add a pending outside move to the
  // new position.
  SyncFromTransform();
  anchoredPosition_ = position;
  ApplyLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
  SyncFromTransform();
  sizeDelta_ = size;
  ApplyLayout();
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 anchoredPosition, glm::vec2 size) {
  SyncFromTransform();
  anchorMin_ = anchorMax_ = anchor;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = size;
  ApplyLayout();
}

void RectTransform::Stretch(glm::vec4 inset) {
  SyncFromTransform();
  anchorMin_ = glm::vec2(0.0f);
  anchorMax_ = glm::vec2(1.0f);
  const glm::vec2 offsetMin(inset.x, inset.y);
  const glm::vec2 offsetMax(-inset.z, -inset.w);
  // Insets of 10, 20, 30, 40 with a centred pivot give a size delta of (-40, -60) and an anchored
  // position of (-10, -10).
  sizeDelta_ = offsetMax - offsetMin;
  anchoredPosition_ = offsetMin + sizeDelta_ * pivot_;
  ApplyLayout();
}

glm::vec2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
  // offsetMin() syncs as well, so the fields can be changed directly. Weighting the shift by 1 -
  // pivot leaves the upper-right offset as it was.
  const glm::vec2 change = offset - offsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += change * (glm::vec2(1.0f) - pivot_);
  ApplyLayout();
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
  const glm::vec2 change = offset - offsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += change * pivot_;
  ApplyLayout();
}

RectTransform* RectTransform::parentRect() const {
  if (placedByCanvas_) return nullptr;
  // Only the direct parent counts: under a plain object without a rectangle, the element is laid
  // out in an empty one.
  const Transform* parent = transform().parent();
  return parent ? parent->sceneObject().GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::ParentRectangle() const {
  const RectTransform* parent = parentRect();
  return parent ? parent->rect() : UiRect{};
}

UiRect RectTransform::RectWithin(const UiRect& parentRect) const {
  // In a parent 400 wide, anchors 0 and 1 with a size delta of -40 give 360, spanning -180 to 180
  // at a centred pivot.
  const glm::vec2 size = (anchorMax_ - anchorMin_) * parentRect.size() + sizeDelta_;
  return UiRect::FromPositionSize(-pivot_ * size, size);
}

UiRect RectTransform::rect() const {
  return RectWithin(ParentRectangle());
}

void RectTransform::SyncFromTransform() const {
  // Until a first layout has written a position there is nothing to compare with, so the
  // transform's earlier place is overwritten, not taken in.
  if (placedByCanvas_ || !written_) return;
  const glm::vec3& local = transform().localPosition();
  const glm::vec2 now(local.x, local.y);
  if (now == *written_) return;
  anchoredPosition_ += now - *written_;
  written_ = now;
}

void RectTransform::ApplyLayout() {
  if (!placedByCanvas_) ApplyLayoutWithin(ParentRectangle());
}

void RectTransform::ApplyLayoutWithin(const UiRect& parentRect) {
  if (placedByCanvas_) return;
  SyncFromTransform();
  const glm::vec2 anchorLow = parentRect.min + anchorMin_ * parentRect.size();
  const glm::vec2 anchorHigh = parentRect.min + anchorMax_ * parentRect.size();
  // Measured from the parent's pivot: in a parent spanning -200 to 200, both anchors at 1 and an
  // anchored position of -10 give 190.
  const glm::vec2 place = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_;
  written_ = place;
  const glm::vec3& local = transform().localPosition();
  if (local.x != place.x || local.y != place.y) {
    transform().SetLocalPosition({place.x, place.y, local.z});
  }
}

void RectTransform::OnCreated() {
  ApplyLayout();
}

Affine2D RectTransform::localToScreen() const {
  return PlacementOnScreen(transform());
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screen) const {
  const Affine2D placement = localToScreen();
  if (!placement.IsInvertible()) return std::nullopt;
  return placement.Inverse().Apply(screen);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  const auto local = ScreenToLocal(screen);
  // Testing in local units lets turned and scaled elements be hit by their true shape; a flattened
  // one contains no point.
  return local && rect().Contains(*local);
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
  const Affine2D placement = localToScreen();
  const UiRect r = rect();
  return {placement.Apply(r.min), placement.Apply({r.min.x, r.max.y}), placement.Apply(r.max),
          placement.Apply({r.max.x, r.min.y})};
}

RectTransform& CreateUiElement(std::string name, Transform* parent) {
  return CreateObject(std::move(name), parent).AddComponent<RectTransform>();
}

RectTransform& RectOf(SceneObject& object) {
  if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
  return object.AddComponent<RectTransform>();
}

}  // namespace engine
