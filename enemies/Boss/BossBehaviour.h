#pragma once
// The stage's boss. It is made hidden with the stage, waits for startTime seconds of active
// play, then enters: it clears the groups' units, raises its arena walls around the player,
// drops its body in, closes the player's movement to the arena and starts its attack loop
// (roam 30 % of the time, otherwise one attack at random, then a 0.7 s breather). It pushes the
// player away when the player comes too close, hurts on contact, and its death completes the
// stage.
//
// The object layout a boss template builds: this component on the root; `boss`, the body that
// moves, turns and charges, is a child of the root, and the model (the animator's object, with
// the body's collider on the enemy layer) sits under the body. The root is placed at the
// player on entrance; `walls` and the body are moved to their local origin from wherever the
// template put them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "enemies/Boss/Attack.h"
#include "enemies/EnemyGroupBehaviour.h"
#include "enemies/IEnemy.h"
#include "enemies/Shapes/Shape.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/ui/Slider.h"
#include "persistence/TuningRecords.h"
#include "player/IDamageable.h"

namespace Enemy::Boss {

class BossBehaviour : public engine::Component, public IDamageable, public IEnemy {
 public:
  // True from the entrance on; the groups stop sending reinforcements while it holds.
  static bool IsBossActive;
  // Animator parameters: the bool "run", the triggers "idle" and "attack1" / "attack2".
  static constexpr std::string_view RunKey = "run";
  static constexpr std::string_view IdleKey = "idle";

  static constexpr float kRoamChance = 0.3f;
  static constexpr float kPauseAfterAttack = 0.7f;
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kWallsSettleSeconds = 0.7f;
  static constexpr float kBodySettleSeconds = 1.0f;
  static constexpr float kPushInterval = 0.1f;
  static constexpr float kHitFlashSeconds = 0.1f;
  static constexpr float kRoamArriveDistanceSquared = 0.1f;
  static constexpr float kRoamTurnBlend = 0.2f;
  // A player who walked out while the walls rose is pulled back this far inside, over this time.
  static constexpr float kPullInsideMargin = 1.0f;
  static constexpr float kPullInsideSeconds = 0.3f;

  // --- set with the template ---
  // Must be a Rectangle: the arena around the root, for roaming targets and the player's bounds.
  std::unique_ptr<EnemyGroupers::Shapes::Shape> shapeValues;
  EnemyGroupers::EnemyGroupBehaviour::Shapes shape =
      EnemyGroupers::EnemyGroupBehaviour::Shapes::rectangle;  // not read
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SceneObject> boss;
  engine::Ref<engine::SceneObject> firePos;
  // [0] an AreaAttack, [1] a ChargeAttack.
  std::vector<Attacks::AttackUnit> attacks;
  float pushForce = 0;
  engine::Ref<engine::SceneObject> walls;
  engine::Ref<engine::ParticleEffect> dieFX;
  float touchDamageDistance = 0;
  engine::Ref<engine::SceneObject> damageMesh;
  engine::Ref<engine::SceneObject> hitPos;

  // --- from the stage's boss record (SyncData) ---
  float movementSpeed = 0;
  float maxHP = 0;
  float hp = 0;
  float startTime = 0;
  float touchDamage = 0;

  // --- run-time state ---
  engine::Ref<engine::Slider> hpBar;
  bool isRoaming = false;
  bool isStarted = false;
  double lastPushTime = 0;
  engine::RoutineHandle attackEnum;
  engine::RoutineHandle damageEnum;

  void SyncData(const EnemyGroupers::BossData& data);
  // Empty when the template and its record can fight; otherwise what is wrong (an arena that
  // is not a Rectangle or too small for the charge's sqrt(5) rule, attacks not area then charge,
  // an area shape that is not a Circle, no movement speed).
  std::string ConfigurationError() const;

  void Roam();
  // A random arena point, in the world.
  glm::vec3 GetRandomPos() const;
  void SetWalk(bool walk);
  // Fires the trigger "attack<n>".
  void SetAttack(int attack);
  void SetIdle();
  // Hurts the player when the shape placed at pos holds its attack point.
  void Attack(glm::vec3 pos, const EnemyGroupers::Shapes::Shape& shape, float damage);
  void PushPlayer();
  void Die();

  Attacks::Attack* AttackAt(size_t index) const;
  // The boss body's transform (the root's when the template gave none).
  engine::Transform& Body() const;
  glm::vec3 FirePosition() const;

  // --- IDamageable ---
  bool IsDead() const override { return isDead_; }
  void TakeDamage(float damage, glm::vec3 attackPos) override;
  // The boss shrugs off freezing, burning, knockback and stun.
  void Freeze(float, float, float) override {}
  void Burn(float, float) override {}
  void GetKnockback(glm::vec3, float) override {}
  void GetStunned(float) override {}
  engine::Transform& transform() const override { return Component::transform(); }
  engine::Transform& HitPos() override;
  int ID() const override { return kBossID; }

  // --- IEnemy ---
  float Damage() const override { return touchDamage; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  engine::Routine AppearEnum();
  engine::Routine AttackLoopEnum();
  engine::Routine RoamEnum();
  engine::Routine DamageEnum();
  void KillGroups();
  void CloseArena();
  engine::Routine PullPlayerInsideEnum(glm::vec3 inside);

  bool isDead_ = false;
  bool appearanceStarted_ = false;
  engine::RoutineHandle roamEnum_;
};

}  // namespace Enemy::Boss
