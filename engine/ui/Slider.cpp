/*
 * Maps a pointer position to a value, and the value back to the anchors of the fill and the
 * handle. Both ways pass through a 0..1 fraction, and direction matters only where that fraction
 * meets the screen. Pointer input ends in SetValue, which redraws and notifies only on a change,
 * while the late-frame redraw picks up edits to the public fields.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

float Slider::Clamped(float value) const {
  // maxValue may lie below minValue for a slider that counts down, but std::clamp needs its bounds
  // in order.
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  float clamped = std::clamp(value, low, high);
  if (wholeNumbers) clamped = std::round(clamped);
  return clamped;
}

void Slider::SetValue(float value) {
  const float clamped = Clamped(value);
  // Compared after clamping, so dragging on past an end does not notify again.
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  // Comes last, so a listener that reads the slider finds the new value and visuals in place.
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamped(value);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

int Slider::axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0
                                                                                                : 1;
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int along = axis();
  if (RectTransform* fill = fillRect.get()) {
    glm::vec2 low(0.0f);
    glm::vec2 high(1.0f);
    if (reversed()) {
      // At n = 0.25 a reversed fill covers 0.75 to 1, growing from the far end.
      low[along] = 1 - n;
    } else {
      high[along] = n;
    }
    fill->SetAnchors(low, high);
  }
  if (RectTransform* handle = handleRect.get()) {
    glm::vec2 low(0.0f);
    glm::vec2 high(1.0f);
    // Both anchors meet at one point along the track and span the full width across it.
    low[along] = high[along] = reversed() ? 1 - n : n;
    handle->SetAnchors(low, high);
  }
}

RectTransform& Slider::trackRect() {
  for (const Ref<RectTransform>* part : {&handleRect, &fillRect}) {
    if (RectTransform* rect = part->get()) {
      if (RectTransform* area = rect->parentRect()) return *area;
    }
  }
  return RectOf(sceneObject());
}

void Slider::SetFromPointer(glm::vec2 screen) {
  RectTransform& track = trackRect();
  const auto local = track.ScreenToLocal(screen);
  if (!local) return;
  const UiRect area = track.rect();
  const int along = axis();
  const float length = area.size()[along];
  if (length <= 0) return;
  // On a track from -50 to 50, a pointer at 25 with no grab offset gives 75 / 100 = 0.75, or 0.25
  // when reversed.
  float n = ((*local - grabOffset_)[along] - area.min[along]) / length;
  if (reversed()) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (!IsInteractable()) return;
  // A press on the bare track must not inherit the offset of an earlier grab.
  grabOffset_ = glm::vec2(0.0f);
  RectTransform* handle = handleRect.get();
  if (handle && handle->ContainsScreenPoint(event.position)) {
    RectTransform& track = trackRect();
    const auto pointer = track.ScreenToLocal(event.position);
    const auto centre = track.ScreenToLocal(handle->LocalToScreen(handle->rect().center()));
    // Pressing 4 units right of the handle's centre stores 4, which later drags subtract, so the
    // handle does not jump. The value itself stays as it is on this press.
    if (pointer && centre) grabOffset_ = *pointer - *centre;
    return;
  }
  SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnEnabled() {
  Selectable::OnEnabled();
  UpdateVisuals();
}

void Slider::OnLateFrame() {
  Selectable::OnLateFrame();
  UpdateVisuals();
}

}  // namespace engine
