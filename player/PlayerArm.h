#pragma once
// One stretching arm: a chain of visible segments (armBones, shoulder end first, fist last)
// drawn over the animated skeleton. At rest the chain follows the upper arm and forearm bones;
// while punching it is laid along a line from the upper arm to the punch point with a sideways
// bulge, so the arm reads as a rubbery stretch rather than a rigid limb.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class PlayerArm : public engine::Component {
 public:
  // Seconds between neighbouring segments of the upgrade pulse, and its speed per second.
  static constexpr float kPulseStagger = 0.025f;
  static constexpr float kPulseRate = 7.0f;
  static constexpr float kPulseGrowth = 3.0f;

  // --- set with the scene ---
  engine::Ref<engine::SceneObject> sholderBone;
  engine::Ref<engine::SceneObject> armBone;
  engine::Ref<engine::SceneObject> forearmBone;
  engine::Ref<engine::SceneObject> handBone;
  std::vector<engine::Ref<engine::SceneObject>> armBones;
  bool isRight = true;
  // Extra roll of the stretched arm about the world z axis, degrees.
  float angle = 0.0f;
  glm::vec3 _scale{1.0f};
  // Sideways bulge along the chain.
  engine::Curve moveCurve;

  // Each segment's local scale when Init ran.
  std::vector<glm::vec3> scales;

  void Init();
  void SetArmBonesToAnim();
  void SetArmPosition(glm::vec3 pos, float volume, float currentMax);
  // The fist's direction: last segment minus the one before it (zero with fewer than two).
  glm::vec3 GetDir() const;
  void OnUpgraded();

 private:
  void ApplyScale(engine::Transform& segment) const;
  void PlaceBetween(engine::Transform& segment, const engine::Transform& from,
                    const engine::Transform& to, float fraction) const;
  engine::Routine PulseEnum(engine::Ref<engine::SceneObject> segment, float delay, glm::vec3 rest);
};
