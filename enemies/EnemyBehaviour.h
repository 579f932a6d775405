#pragma once
// One pooled walker of an enemy group: armed by its group with hit points, contact damage, speed
// and an experience reward, it walks its navigation agent at the player, hurts the player on
// contact, flashes when hit, can be frozen, knocked back and stunned, and on death drops a gem
// and waits in its group's pool to be armed again.
//
// Freeze, stun, hit flash and knockback are independent routines with their own end times on
// the scaled game clock; a later call moves an end time rather than starting a second routine.
#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "enemies/IEnemy.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "foundations/Helpers/GameLayers.h"
#include "foundations/Helpers/IPooledObject.h"
#include "player/IDamageable.h"

namespace engine {
class Animator;
class Collider;
class NavigationAgent;
class ParticleEffect;
}  // namespace engine

namespace Enemy {

class EnemyBehaviour : public engine::Component,
                       public IDamageable,
                       public Tarn::Helpers::IPooledObject,
                       public IEnemy {
 public:
  static constexpr float kHitFlashSeconds = 0.1f;
  static constexpr float kKnockbackSeconds = 0.2f;

  // Armed, living units over all groups.
  static int32_t AliveEnemyCount;

  // Set by the unit's template. The unit expects agent, damageMesh, frozenMesh, _collider, anim
  // and dieFX to be present.
  engine::Ref<engine::ParticleEffect> dieFX;
  float obstacleSense = 0.5f;
  uint32_t obstacleLayer = GameLayers::kObstacleMask;
  engine::Ref<engine::NavigationAgent> agent;
  engine::Ref<engine::SceneObject> damageMesh;
  engine::Ref<engine::SceneObject> frozenMesh;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::Animator> anim;
  // The point attacks and projectiles aim at (the unit itself when not set).
  engine::Ref<engine::SceneObject> hitPos;
  float meshSpeed = 1.0f;

  // Called by the group right after it took the unit from its pool.
  void SetEnemy(float hp, float reward, float damage, float speed);
  void SetHP(float enemyHp);
  void Die(bool fromBoss);
  // True when a sphere of obstacleSense at pos touches fewer than 2 colliders of obstacleLayer.
  bool IsPositionValid(const glm::vec3& pos);

  // IDamageable
  bool IsDead() const override { return isDead_; }
  void TakeDamage(float damage, glm::vec3 attackPos) override;
  void Freeze(float duration, float multiplier, float damage) override;
  // Units cannot burn: throws std::logic_error and changes nothing.
  void Burn(float duration, float damage) override;
  void GetKnockback(glm::vec3 direction, float force) override;
  void GetStunned(float duration) override;
  engine::Transform& transform() const override { return Component::transform(); }
  engine::Transform& HitPos() override;
  int ID() const override { return id_; }
  void SetID(int id) { id_ = id; }

  // IEnemy
  float Damage() const override { return damage; }

  // IPooledObject: a dead unit hands itself back.
  void CheckAvailable(Tarn::Helpers::PoolBase& pool) override;

  // State, readable for the group, the boss and tests.
  float maxHP = 0;
  float movementSpeed = 0;
  float damage = 0;
  float xpReward = 0;
  float currentHP = 0;
  bool isStunned = false;
  float damageEndTime = 0;
  bool isTakingDamage = false;
  float freezeEndTime = 0;
  float freezeMultiplier = 1;
  bool isFrozen = false;
  float stunEndTime = 0;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFixedStep() override;

 private:
  engine::Routine LateSetEnum();
  engine::Routine DamageEnum();
  engine::Routine FreezeEnum();
  engine::Routine KnockbackEnum(glm::vec3 velocity);
  engine::Routine StunEnum();
  void SetAgentSpeed(float speed);
  void SetAnimatorSpeed(float speed);

  bool isDead_ = false;
  int id_ = 0;
  engine::RoutineHandle damageEnum;
  engine::RoutineHandle knockbackEnum;
  std::array<engine::Collider*, 2> buffer{};
};

}  // namespace Enemy
