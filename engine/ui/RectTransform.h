#pragma once
// The rectangle of a user-interface element, living beside its scene object's transform.
//
// The rectangle is placed in its parent's rectangle by anchors (fractions of the parent,
// min and max: equal for a fixed-size element, apart for one that stretches with its parent),
// a pivot (fraction of its own size: the point that the position places and that scale and
// rotation turn about), an anchored position (the pivot's offset from the anchor point) and a
// size delta (the size beyond the anchors' span; the whole size when the anchors meet).
//
// The scene object's transform follows: its local position is kept at the pivot's place
// relative to the parent's pivot, in canvas units, so an element's world position is its
// pivot in screen pixels (the canvas sits at the screen centre scaled to the screen). Moving
// the transform (an animation, SetParent keeping the world spot) moves the anchored position
// by as much. The transform's scale and z rotation scale and turn the element about its pivot.
#include <array>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiPart.h"
#include "engine/ui/UiRect.h"

namespace engine {

class SceneObject;

class RectTransform : public UiPart {
 public:
  UiPartKind uiPartKind() const override { return UiPartKind::Rect; }

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 anchoredPosition() const;
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 anchor);
  void SetAnchorMax(glm::vec2 anchor);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 pivot);
  void SetAnchoredPosition(glm::vec2 position);
  void SetSizeDelta(glm::vec2 size);
  // Anchors min = max = `anchor`, with the element's whole size.
  void Place(glm::vec2 anchor, glm::vec2 anchoredPosition, glm::vec2 size);
  // Anchors 0..1 with the edges inset from the parent's by `inset` (left, bottom, right, top).
  void Stretch(glm::vec4 inset = glm::vec4(0.0f));

  // The edges' offsets from the anchors: lower-left and upper-right.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 offset);
  void SetOffsetMax(glm::vec2 offset);

  // In local units with the pivot at the origin.
  UiRect rect() const;
  glm::vec2 size() const { return rect().size(); }
  RectTransform* parentRect() const;

  // Placement on the screen, through every parent up to the canvas.
  Affine2D localToScreen() const;
  glm::vec2 LocalToScreen(glm::vec2 local) const { return localToScreen().Apply(local); }
  // Null when the element is flattened (scale 0) and no point maps onto it.
  std::optional<glm::vec2> ScreenToLocal(glm::vec2 screen) const;
  bool ContainsScreenPoint(glm::vec2 screen) const;
  // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
  std::array<glm::vec2, 4> ScreenCorners() const;

  // Puts the transform's local position where the anchors say (run for every element each
  // frame, and by every setter). An outside move of the transform is taken in first.
  void ApplyLayout();
  // The same, given the parent's rectangle (the interface's walk knows it already).
  void ApplyLayoutWithin(const UiRect& parentRect);
  UiRect RectWithin(const UiRect& parentRect) const;
  // A canvas's own rectangle is placed on the screen by the canvas, not by a parent.
  bool placedByCanvas() const { return placedByCanvas_; }

 protected:
  void OnCreated() override;

 private:
  friend class Canvas;
  void SyncFromTransform() const;
  UiRect ParentRectangle() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  mutable glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  // The local x, y last written to the transform; an outside change shows as a difference.
  mutable std::optional<glm::vec2> written_;
  bool placedByCanvas_ = false;
};

// A new scene object with a rectangle.
RectTransform& CreateUiElement(std::string name, Transform* parent = nullptr);
// The object's rectangle, added when it has none.
RectTransform& RectOf(SceneObject& object);

}  // namespace engine
