#pragma once
// A slider: a value between minValue and maxValue, shown by a fill rectangle that grows from
// one end and a handle at the value's place (both children laid out by their anchors), and
// set by pressing the track (the value jumps there) or dragging (from the first pixel; a
// press on the handle keeps the handle's offset from the pointer). onValueChanged fires on
// every change of the value, also one made by code, but not when it stays the same.
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to minValue..maxValue (and rounded with wholeNumbers).
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum.
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);
  // Puts the fill and the handle where the value says (done on every change and each frame).
  void UpdateVisuals();

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool usesDragThreshold() const override { return false; }

 protected:
  void OnEnabled() override;
  void OnLateFrame() override;

 private:
  float Clamped(float value) const;
  int axis() const;
  bool reversed() const;
  // The rectangle the pointer is measured in: the handle's area, else the fill's, else the
  // slider's own.
  RectTransform& trackRect();
  void SetFromPointer(glm::vec2 screen);

  float value_ = 0.0f;
  glm::vec2 grabOffset_{0.0f};  // pointer minus handle centre, in the track's units
};

}  // namespace engine
