#pragma once
// The dash: a lane marker grows from the boss towards its target while the boss winds up and
// turns, then the boss dashes along the lane, damaging a circle at the lane's centre in
// impulses. Random mode picks targets at least sqrt(5) away; aimed mode follows the player
// during the wind-up and holds 1 s before dashing.
#include <cstdint>

#include <glm/vec3.hpp>

#include "enemies/Boss/Attack.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/effects/ParticleEffect.h"

namespace Enemy::Boss::Attacks {

class ChargeAttack : public Attack {
 public:
  // Random targets closer than this (squared, on the ground plane) are drawn again.
  static constexpr float kMinTargetDistanceSquared = 5.0f;
  // Draws before a random target gives up and takes the farthest point it saw; only an arena
  // the build check should have refused gets there.
  static constexpr int kMaxTargetDraws = 10000;
  static constexpr float kTurnBlend = 0.4f;
  static constexpr float kAimedHoldSeconds = 1.0f;
  static constexpr float kMarkerThickness = 0.1f;

  // --- set with the template ---
  engine::Template indicator;
  engine::Ref<engine::ParticleEffect> chargeFX;

  // --- from the stage's boss record ---
  float radius = 0;
  float damage = 0;
  float chargeDelay = 0;  // wind-up while the lane is marked
  float chargeSpeed = 0;  // dash progress per second
  float damageImpulseDelay = 0;
  int32_t count = 0;
  bool aimToPlayer = false;

  // --- run-time state ---
  engine::Ref<BossBehaviour> boss;
  engine::RoutineHandle chargeRoutine;
  engine::Ref<engine::SceneObject> lastRectangleIndicator;

  float OnAttack(BossBehaviour& boss, const EnemyGroupers::Shapes::Shape& pos) override;
  void PreAttack(BossBehaviour& boss, const EnemyGroupers::Shapes::Shape& pos) override;
  void Interrupt() override;

  // A random arena point far enough from `from`.
  glm::vec3 DrawTarget(glm::vec3 from) const;

 private:
  engine::Routine ChargeEnum();
  void HideMarker();
};

}  // namespace Enemy::Boss::Attacks
