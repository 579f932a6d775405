/*
 * Moves a rig after its targets and hands the resulting pose to a camera. UpdateRig writes the
 * rig's own transform and advances the noise; Drive then reads that transform, adds the noise and
 * writes the camera's pose and field of view, so it belongs after UpdateRig in a frame.
 */
#include "engine/camera/CameraRig.h"

#include <glm/gtc/epsilon.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraService.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Every transform write counts as a change the physics would re-sync for, so a camera that
// holds still must not rewrite its pose each frame.
void MoveIfChanged(Transform& transform, const glm::vec3& position) {
  if (glm::distance(transform.position(), position) > 1e-6f) transform.SetPosition(position);
}

void TurnIfChanged(Transform& transform, const glm::quat& rotation) {
  const glm::quat current = transform.rotation();
  // A quaternion and its negative are the same rotation, so both signs count as unchanged.
  const bool same = glm::all(glm::epsilonEqual(current, rotation, 1e-6f)) ||
                    glm::all(glm::epsilonEqual(current, -rotation, 1e-6f));
  if (!same) transform.SetRotation(rotation);
}

}  // namespace

glm::vec3 CameraRig::cameraPosition() const {
  // The offset is turned by the rig's rotation, so the shake runs along the view's axes, not the
  // world's.
  return transform().position() + transform().rotation() * noise.PositionOffset();
}

glm::quat CameraRig::cameraRotation() const {
  return transform().rotation() * EulerToQuat(noise.RotationOffset());
}

bool CameraRig::isLive() const {
  return Cameras().liveRig() == this;
}

void CameraRig::UpdateRig(float deltaTime) {
  if (followTarget) MoveIfChanged(transform(), followTarget->transform().position() + followOffset);
  if (lookAtTarget) {
    // Measured after the follow move above, so the rig aims from where it now stands.
    const glm::vec3 toTarget = lookAtTarget->transform().position() - transform().position();
    // A target at the rig's own position gives no direction to face, so the rotation is kept.
    if (glm::length(toTarget) > 1e-6f) TurnIfChanged(transform(), LookRotation(toTarget));
  }
  noise.Advance(deltaTime);
}

void CameraRig::Drive(Camera& camera) const {
  MoveIfChanged(camera.transform(), cameraPosition());
  TurnIfChanged(camera.transform(), cameraRotation());
  camera.fieldOfView = fieldOfView;
}

void CameraRig::OnEnabled() {
  Cameras().Register(*this);
}

void CameraRig::OnDisabled() {
  if (auto* service = Engine::Current().FindService<CameraService>()) service->Unregister(*this);
}

}  // namespace engine
