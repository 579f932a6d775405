/*
 * Turns a pointer press, or failing that the keys or a gamepad stick, into one direction vector. A
 * press sets pointerDriving_, and until Release() clears it each press or drag position is
 * measured against the ring and kept in pointerInput_, which Direction() returns unchanged. Keys
 * and stick are read only when Direction() is called. All three sources go through Shaped(), so
 * they share the axis lock, dead zone and length cap.
 */
#include "engine/input/Joystick.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputService.h"

namespace engine {

glm::vec2 Joystick::Shaped(glm::vec2 raw) const {
  // The axis lock comes before the length is taken, so movement along the locked axis cannot lift
  // the input past the dead zone.
  if (axes == JoystickAxes::Horizontal) raw.y = 0;
  if (axes == JoystickAxes::Vertical) raw.x = 0;
  const float length = glm::length(raw);
  if (length <= deadZone || length == 0.0f) return glm::vec2(0.0f);
  // Scaling by the length keeps the angle: (3, 4) becomes (0.6, 0.8), while (0.3, 0.4) stays as it
  // is.
  return length > 1.0f ? raw / length : raw;
}

glm::vec2 Joystick::Direction() const {
  if (pointerDriving_) return pointerInput_;
  if (!readsKeysAndPad) return glm::vec2(0.0f);
  const InputService& input = Input();
  const glm::vec2 keys = input.keyboardDirection();
  if (keys != glm::vec2(0.0f)) return Shaped(keys);
  const glm::vec2 stick = input.gamepadLeftStick();
  if (glm::length(stick) <= gamepadDeadZone) return glm::vec2(0.0f);
  return Shaped(stick);
}

void Joystick::OnPointerDown(const PointerEvent& event) {
  pointerDriving_ = true;
  RectTransform* ring = background.get();
  if (floating && ring) {
    // Move the ring so its pivot lands on the press, measured in its parent's units.
    if (RectTransform* area = ring->parentRect()) {
      const auto press = area->ScreenToLocal(event.position);
      const glm::vec3 pivot = ring->transform().position();
      const auto here = area->ScreenToLocal({pivot.x, pivot.y});
      if (press && here) ring->SetAnchoredPosition(ring->anchoredPosition() + (*press - *here));
    }
  }
  ShowBackground(true);
  // Must follow the move above, because the offset is measured from the ring's new place.
  FollowPointer(event.position);
}

void Joystick::OnDrag(const PointerEvent& event) {
  if (pointerDriving_) FollowPointer(event.position);
}

void Joystick::OnPointerUp(const PointerEvent&) {
  Release();
}

void Joystick::FollowPointer(glm::vec2 screen) {
  RectTransform* ring = background.get();
  RectTransform& area = ring ? *ring : RectOf(sceneObject());
  const auto local = area.ScreenToLocal(screen);
  if (!local) return;
  const UiRect bounds = area.rect();
  // The lower bound keeps the division below finite when the ring has no size or handleRange is 0.
  // With a ring 200 wide and handleRange 1 the radius is 100, so a pointer 150 right of centre
  // gives 1.5, capped to 1, and the knob stops at 100.
  const glm::vec2 radius = glm::max(bounds.size() * 0.5f * handleRange, glm::vec2(1e-6f));
  pointerInput_ = Shaped((*local - bounds.center()) / radius);
  if (RectTransform* knob = handle.get()) knob->SetAnchoredPosition(pointerInput_ * radius);
}

void Joystick::Release() {
  pointerDriving_ = false;
  pointerInput_ = glm::vec2(0.0f);
  if (RectTransform* knob = handle.get()) knob->SetAnchoredPosition(glm::vec2(0.0f));
  if (hideWhenReleased) ShowBackground(false);
}

void Joystick::ShowBackground(bool shown) {
  if (!floating) return;
  RectTransform* ring = background.get();
  // A ring that is the zone itself must stay, or nothing could press it again.
  if (ring && &ring->sceneObject() != &sceneObject()) ring->sceneObject().SetActive(shown);
}

void Joystick::OnEnabled() {
  if (hideWhenReleased) ShowBackground(false);
}

void Joystick::OnStarted() {
  // A press may already be holding the ring by now, and it must stay visible then.
  if (hideWhenReleased && !pointerDriving_) ShowBackground(false);
}

void Joystick::OnDisabled() {
  // Without this, a press cut short by disabling would keep steering through pointerInput_.
  Release();
}

}  // namespace engine
