#pragma once
// The on-screen joystick: an interface element whose rectangle is the zone a press may start
// in (give it a hit target, e.g. a transparent image). With `floating` the ring (background)
// jumps to where the press begins and, with `hideWhenReleased`, shows only while held. The
// knob (handle), a child of the ring anchored at its centre, follows the pointer, held within
// the ring's radius times `handleRange`.
//
// Direction(): components in -1..1, zero at rest. Its length is the pointer's distance from
// the ring's centre over the radius, capped at 1; below `deadZone` it is zero. While the
// pointer is not driving it, WASD / arrow keys (first) or a connected gamepad's left stick
// (past `gamepadDeadZone`) give the direction instead, through the same dead zone and cap.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class JoystickAxes { Both, Horizontal, Vertical };

class Joystick : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public DragHandler {
 public:
  Ref<RectTransform> background;
  Ref<RectTransform> handle;
  bool floating = true;
  bool hideWhenReleased = true;
  float handleRange = 1.0f;
  float deadZone = 0.0f;
  float gamepadDeadZone = 0.15f;
  JoystickAxes axes = JoystickAxes::Both;
  // Off while a menu takes the keys and the pad: the arrows and the stick then steer nothing.
  bool readsKeysAndPad = true;

  glm::vec2 Direction() const;
  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  // Whether a press on the joystick is driving it now.
  bool pointerDriving() const { return pointerDriving_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool usesDragThreshold() const override { return false; }

 protected:
  void OnEnabled() override;
  // Again once the designer's values (the ring) are surely in place.
  void OnStarted() override;
  void OnDisabled() override;

 private:
  glm::vec2 Shaped(glm::vec2 raw) const;
  void FollowPointer(glm::vec2 screen);
  void Release();
  void ShowBackground(bool shown);

  bool pointerDriving_ = false;
  glm::vec2 pointerInput_{0.0f};
};

}  // namespace engine
