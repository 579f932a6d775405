#pragma once
// The boss models: a big, scowling brute with heavy fists, built from primitive meshes in the
// look of its data entry (torso shape, colours, horns, back spikes), and the procedural rig that
// poses it from the animator: "run" swings the legs and arms, "attack1" winds up and slams both
// fists, "attack2" leans into the dash until "idle" stands it up again.
#include "content/boss/BossData.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace content {

class BossRig : public engine::AnimationRig {
 public:
  static constexpr float kSlamSeconds = 0.7f;

  engine::Ref<engine::SceneObject> torso;
  engine::Ref<engine::SceneObject> leftArm;
  engine::Ref<engine::SceneObject> rightArm;
  engine::Ref<engine::SceneObject> leftLeg;
  engine::Ref<engine::SceneObject> rightLeg;

  void Pose(engine::Animator& animator, float deltaTime) override;

 private:
  enum class Action { None, Slam, Dash };
  float clock_ = 0.0f;
  float runBlend_ = 0.0f;
  Action action_ = Action::None;
  float actionTime_ = 0.0f;
  float lean_ = 0.0f;
};

struct BossModel {
  engine::SceneObject* model = nullptr;  // carries the animator and the body's collider
  engine::SceneObject* damageMesh = nullptr;
  engine::SceneObject* hitPos = nullptr;
  engine::SceneObject* firePos = nullptr;
};

// Builds the model under `body` (scaled by the look's scale; the body itself keeps scale 1).
BossModel BuildBossModel(const BossLookData& look, engine::SceneObject& body);

}  // namespace content
