#pragma once
// The on-screen hand that follows the pointer, closes while the pointer is pressed and, when
// sway is on, tilts a little with the pointer's motion.
//
// Our canvases are screen overlays whose elements sit at their screen pixel, so following the
// pointer is putting the hand's pivot on the pointer's pixel; `UICamera` is kept for a canvas
// rendered through a camera and is not needed by the overlay ones. With `_hideMouse` the
// system pointer is hidden while the hand lives (the platform shows it again when the window
// loses the focus or closes). The platform cannot tell a touch from a mouse, so the hand
// shows on touch screens too.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class HandController : public engine::Component {
 public:
  engine::Ref<engine::Animator> _animator;
  bool _hideMouse = false;
  bool _swayActive = false;
  float intensity = 1.0f;  // degrees of tilt per unit of pointer axis
  float smooth = 10.0f;    // how fast the tilt follows, per second
  engine::Ref<engine::Camera> UICamera;
  glm::quat origin_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool _isHolding = false;
  engine::Ref<engine::RectTransform> rectTransform;

 protected:
  void OnStarted() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void FollowPointer();
  void Sway();
};
