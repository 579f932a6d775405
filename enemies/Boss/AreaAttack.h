#pragma once
// The lobbed attack: `count` projectiles fly from the boss's fire point along a height curve and
// land on marked circles, each damaging its circle in impulses for damageDuration seconds
// (always at least once). Random mode marks all landing points first and fires them in a quick
// ripple; aimed mode fires one shot at the player every delayBetweenAttacks seconds.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "enemies/Boss/Attack.h"
#include "enemies/EnemyGroupBehaviour.h"
#include "enemies/Shapes/Circle.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "progression/SkillProjectile.h"

namespace Enemy::Boss::Attacks {

class AreaAttack : public Attack {
 public:
  // Camera shake of one landing.
  static constexpr float kShakeSeconds = 0.2f;
  static constexpr float kShakeAmplitude = 0.5f;
  static constexpr float kShakeFrequency = 0.5f;
  static constexpr float kTurnBlend = 0.2f;
  // Random mode: pause before the ripple, and the per-shot spread of its start delays.
  static constexpr float kRipplePause = 0.1f;
  static constexpr float kRippleMin = 0.05f;
  static constexpr float kRippleMax = 0.15f;
  // Aimed mode: each shot leaves this long after its marker appears.
  static constexpr float kAimedLaunchDelay = 0.2f;
  static constexpr glm::vec3 kParkedPosition{0.0f, -999.0f, 0.0f};

  // --- set with the template ---
  EnemyGroupers::EnemyGroupBehaviour::Shapes shape =
      EnemyGroupers::EnemyGroupBehaviour::Shapes::circle;
  engine::TemplateOf<Skills::SkillProjectile> particle;
  // Must be a Circle: the damage area around a landing point; its radius also sizes the
  // projectile and the marker.
  std::unique_ptr<EnemyGroupers::Shapes::Shape> shapeValues;
  engine::Template indicator;
  engine::Curve flyCurve;

  // --- from the stage's boss record ---
  float damage = 0;
  float particleSpeed = 0;  // flight progress per second
  float delayBetweenAttacks = 0;
  float damageDuration = 0;
  float damageImpulseDelay = 0;
  int32_t count = 0;
  bool aimToPlayer = false;

  // --- run-time state ---
  engine::Ref<BossBehaviour> boss;
  std::vector<glm::vec3> poses;
  std::vector<engine::Ref<engine::SceneObject>> indicatorInstances;
  std::vector<engine::Ref<Skills::SkillProjectile>> projectileInstances;
  glm::vec3 lookPos{0.0f};
  int32_t attackCount = 0;

  float OnAttack(BossBehaviour& boss, const EnemyGroupers::Shapes::Shape& pos) override;
  void PreAttack(BossBehaviour& boss, const EnemyGroupers::Shapes::Shape& pos) override;
  void Interrupt() override;

  // The Circle of shapeValues, or null when it is something else (a configuration error).
  const EnemyGroupers::Shapes::Circle* DamageCircle() const;

 private:
  void MakeInstances(BossBehaviour& owner);
  engine::Routine AttackEnum();
  engine::Routine ProjectileEnum(int index, glm::vec3 target, float startDelay);
  void TurnBody(glm::vec3 towards);

  std::vector<engine::RoutineHandle> routines_;
};

}  // namespace Enemy::Boss::Attacks
