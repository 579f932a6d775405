#pragma once
// The character's procedural rig: poses the torso, head, legs and both arm skeletons from the
// animator's parameters every frame. Idle is a boxer's guard with a little breathing; running
// ("isRunning", with the local run direction "x" = -right, "y" = forward) swings the legs and
// pumps the arms; a punch ("attack" with "isLeft" and "attackSpeed", ended by "idle") cocks
// the throwing arm back and twists the torso through the throw. The stretched arm itself is
// drawn over this pose by the punch (PlayerArm), so the rig only leaves the skeleton where the
// fist should come home to.
#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace content {

struct PlayerArmBones {
  engine::Ref<engine::SceneObject> shoulder;
  engine::Ref<engine::SceneObject> upperArm;
  engine::Ref<engine::SceneObject> forearm;
  engine::Ref<engine::SceneObject> hand;
};

struct PlayerBones {
  engine::Ref<engine::SceneObject> torso;
  engine::Ref<engine::SceneObject> head;
  engine::Ref<engine::SceneObject> leftLeg;
  engine::Ref<engine::SceneObject> rightLeg;
  PlayerArmBones leftArm;
  PlayerArmBones rightArm;
  float hipHeight = 0.55f;
};

class PlayerRig : public engine::AnimationRig {
 public:
  // The guard: upper arms forward and down, elbows bent so the fists sit before the chest.
  static constexpr float kGuardUpperArm = -35.0f;
  static constexpr float kGuardElbow = -95.0f;
  static constexpr float kGuardRoll = 12.0f;

  // `punchAnimDelay` is the punch's wind-up at attack speed 1, as the punch itself uses it.
  PlayerRig(PlayerBones bones, float punchAnimDelay)
      : bones_(std::move(bones)), punchAnimDelay_(punchAnimDelay) {}

  void Pose(engine::Animator& animator, float deltaTime) override;

  // Where the punch is in its throw (for tests and tools): 0 at rest, 1 fully cocked.
  float cockedWeight() const { return cocked_; }

 private:
  struct Punch {
    bool active = false;
    bool left = false;
    float elapsed = 0.0f;
    float windUp = 0.1f;
    float strike = 0.06f;
    float back = 0.12f;
  };

  void ReadTriggers(engine::Animator& animator);
  // Torso yaw weight of the punch: + while cocking back, - through the follow-through.
  float AdvancePunch(float deltaTime);
  void PoseArm(const PlayerArmBones& arm, float side, float pump, float cocked);

  PlayerBones bones_;
  float punchAnimDelay_;
  Punch punch_;
  float runBlend_ = 0.0f;
  float runPhase_ = 0.0f;
  float breath_ = 0.0f;
  float cocked_ = 0.0f;
  glm::vec2 runDirection_{0.0f, 1.0f};
};

}  // namespace content
