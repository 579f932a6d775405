#include "presentation/HandController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputService.h"

namespace {

// The normalised blend of two rotations along the shorter way round.
glm::quat NormalizedBlend(const glm::quat& from, glm::quat to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void HandController::OnStarted() {
  if (_hideMouse) engine::Input().SetSystemCursorHidden(true);
  rectTransform = sceneObject().GetComponent<engine::RectTransform>();
  origin_rotation = transform().localRotation();
}

void HandController::OnDisabled() {
  if (_hideMouse) engine::Input().SetSystemCursorHidden(false);
}

void HandController::OnFrame() {
  FollowPointer();
  engine::InputService& input = engine::Input();
  if (input.pointerPressedThisFrame()) _isHolding = true;
  if (input.pointerReleasedThisFrame() && _isHolding) _isHolding = false;
  if (_animator) _animator->SetBool("isHolding", _isHolding);
  if (_swayActive) Sway();
}

void HandController::FollowPointer() {
  const glm::vec2 pointer = engine::Input().pointerPosition();
  transform().SetPosition(glm::vec3(pointer, 0.0f));
  // Taken in now rather than at the next layout, so this frame's readers see the new spot.
  if (rectTransform) rectTransform->ApplyLayout();
}

void HandController::Sway() {
  engine::InputService& input = engine::Input();
  const float mx = input.GetAxis("Mouse X");
  const float my = input.GetAxis("Mouse Y");
  const glm::quat yaw = glm::angleAxis(glm::radians(-mx * intensity), glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(glm::radians(my * intensity), glm::vec3(1, 0, 0));
  const glm::quat target = origin_rotation * yaw * pitch;
  // Only the roll is kept: the hand is flat on the screen and may only tilt in its plane.
  const glm::quat rollOnly(1.0f, 0.0f, 0.0f, target.z);
  transform().SetLocalRotation(
      NormalizedBlend(transform().localRotation(), rollOnly, engine::Time().deltaTime() * smooth));
}
