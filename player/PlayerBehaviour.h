#pragma once
// The player's body: health and its bar, regeneration, contact damage from touching enemies,
// death (which fails the stage) and pulling in the pickups it walks near.
//
// One per stage scene, reachable through `instance` from its creation. It listens to
// MovementHandler::onMove: pickups and contact damage are tested only after a move was
// accepted, so a body pressed against an obstacle is neither hurt nor collects on that step.
#include <array>

#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Event.h"
#include "engine/ui/Slider.h"
#include "foundations/AdaptiveVariables/AdaptiveFloat.h"
#include "foundations/Helpers/GameLayers.h"
#include "player/IDamageable.h"

class Currency3D;
namespace EnemyGroupers::Shapes {
class Shape;
}

class PlayerBehaviour : public engine::Component, public IDamageable {
 public:
  static PlayerBehaviour* instance;
  static constexpr int kBufferSize = 15;
  // Seconds a pickup takes to fly in at speed multiplier 1.
  static constexpr float kCollectSeconds = 0.35f;
  // Real seconds the hit flash stays on.
  static constexpr float kHitFlashSeconds = 0.1f;

  // --- set with the scene ---
  bool canMove = true;
  bool canAttack = true;
  engine::LayerMask collectableLayer = GameLayers::kPickupMask;
  engine::LayerMask enemyLayer = GameLayers::kEnemyMask;
  engine::Ref<engine::Slider> hpBar;
  engine::Ref<engine::SceneObject> hpBarHolder;
  engine::Ref<engine::ParticleEffect> healFX;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SceneObject> damageMesh;
  float takeDamageDistance = 1.0f;
  AdaptiveVariables::AdaptiveFloat collectableSense{3.0f};
  AdaptiveVariables::AdaptiveFloat maxHP{100.0f};
  AdaptiveVariables::AdaptiveFloat hpRegen{0.0f};
  // Scales every hit the body takes; permanent defence lowers it.
  AdaptiveVariables::AdaptiveFloat damageTaken{1.0f};
  float takeDamageDelay = 0.5f;
  engine::Ref<engine::SceneObject> attackPos;
  engine::Ref<engine::SceneObject> firePos;
  // Where enemy hits on the player would show; nothing in the game sets it, so it falls back to
  // the body itself.
  engine::Ref<engine::SceneObject> hitPos;
  engine::Curve collectXPCurve = engine::Curve::ZeroToOne(0.0f, 2.0f);
  engine::Event<> onPlayerKill;

  // --- run-time state ---
  float currentHP = 0.0f;
  std::array<engine::Collider*, kBufferSize> buffer{};
  // Game time of the last contact check that found enemies.
  double lastTakeDamageTime = 0.0;

  bool CanMove() const { return canMove; }
  void SetCanMove(bool value) { canMove = value; }
  bool CanAttack() const { return canAttack; }
  void SetCanAttack(bool value) { canAttack = value; }
  engine::Animator* Anim() const { return anim.get(); }
  // The point the punch skills attack from and the boss's area attacks are tested against.
  glm::vec3 AttackPos() const;
  // Where the worm punch's projectiles start.
  glm::vec3 FirePos() const;

  void ResetHP();
  void UpdateHP(float amount, bool isHeal);
  void CheckCollectable();
  // Flies the pickup to the moving player over kCollectSeconds / speedMultiplier, then
  // credits it. The caller has already disabled it so that it is not found again.
  void Collect3DCurrency(Currency3D& collectable, float speedMultiplier);
  void CheckTakeDamage(glm::vec3 checkPos, float checkSense);
  // Whether the attack point lies inside `shape` placed at `pos`.
  bool DoesAttackTouches(glm::vec3 pos, const EnemyGroupers::Shapes::Shape& shape) const;
  void Die();
  // Called by the punch skills; the body has nothing to add to their hit.
  int OnAttack() { return 0; }

  // --- IDamageable ---
  bool IsDead() const override { return isDead_; }
  void TakeDamage(float damage, glm::vec3 attackPos) override;
  // The player cannot be frozen, burnt, knocked back or stunned: each throws std::logic_error.
  void Freeze(float duration, float multiplier, float damage) override;
  void Burn(float duration, float damage) override;
  void GetKnockback(glm::vec3 direction, float force) override;
  void GetStunned(float duration) override;
  engine::Transform& transform() const override { return Component::transform(); }
  engine::Transform& HitPos() override;
  int ID() const override { return kPlayerID; }

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void OnMove();
  void StartHitFlash();
  static engine::Routine HitFlashEnum(engine::Ref<engine::SceneObject> flash);

  bool isDead_ = false;
  engine::RoutineHandle hitFlash_;
  engine::Event<>::ListenerId moveListener_ = 0;
};
