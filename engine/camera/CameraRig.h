#pragma once
// A virtual camera: a scene object whose pose the real camera takes on. Each frame, in the
// camera service's Render phase (after the late-frame hooks, before the renderer, so it sees
// where everything ended up this frame), every enabled rig
//   1. moves to its follow target's position plus `followOffset` (a world-space offset),
//   2. turns to face its look-at target, or keeps the rotation set on its own transform,
//   3. advances its noise;
// then the live rig - the enabled one with the highest priority, the latest enabled on a tie -
// gives the main camera its pose with the noise on top, and its field of view. The noise is
// applied to the camera only, so it never builds up in the rig's own transform.
// A target that has been destroyed leaves the rig where it was.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/CameraNoise.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class SceneObject;

class CameraRig : public Component {
 public:
  Ref<SceneObject> followTarget;
  glm::vec3 followOffset{0.0f};
  Ref<SceneObject> lookAtTarget;
  float fieldOfView = 60.0f;
  int priority = 10;
  CameraNoise noise;

  // The pose the camera gets from this rig: the rig's own with the noise on top.
  glm::vec3 cameraPosition() const;
  glm::quat cameraRotation() const;
  bool isLive() const;

  // Follow, aim and advance the noise by `deltaTime` scaled seconds: the service's call.
  void UpdateRig(float deltaTime);
  void Drive(Camera& camera) const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
