#pragma once
// The automatic punch. Every physics step, while the stage is active and nothing is being
// thrown, it looks for the nearest damageable target within reach and, at most once per
// 1 / attackSpeed seconds, throws an arm at it: right first, then alternating. Without a target
// the arm punches the air ahead at the same rhythm. A punch is a routine: wind-up, stretch
// along a sideways arc towards the (moving) target, hit with its feedback, return, settle.
//
// It also offers the area-damage operations the skills and the bomb pickup use (Attack,
// GiveDamage, GetPossibleTargets, GetHit). Every physics query writes into the one buffer made
// with the component.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "foundations/AdaptiveVariables/AdaptiveFloat.h"
#include "foundations/Helpers/GameLayers.h"
#include "player/AttackSideEffect.h"
#include "player/IDamageable.h"
#include "player/PlayerArm.h"

class PlayerAttackHandler : public engine::Component {
 public:
  static PlayerAttackHandler* instance;
  static constexpr int kBufferSize = 100;
  // Stretch and return run at attackSpeed x these per second of progress.
  static constexpr float kStretchRate = 8.0f;
  static constexpr float kReturnRate = 4.0f;
  // A punch settles back to idle this long after it started.
  static constexpr float kSettleSeconds = 0.5f;
  static constexpr float kShakeSeconds = 0.15f;

  // --- set with the scene ---
  engine::LayerMask damageableLayer = GameLayers::kDamageableMask;
  AdaptiveVariables::AdaptiveFloat attackRange{3.0f};
  AdaptiveVariables::AdaptiveFloat attackDamage{1.0f};
  AdaptiveVariables::AdaptiveFloat attackSpeed{2.0f};
  engine::Ref<PlayerArm> leftArm;
  engine::Ref<PlayerArm> rightArm;
  engine::Ref<engine::SceneObject> player;
  engine::Ref<engine::SceneObject> dummyTarget;
  std::vector<engine::Ref<engine::ParticleEffect>> powFX;
  engine::Curve targetMoveCurve;
  float punchVolume = 0.5f;
  engine::Curve shakeCurve = engine::Curve::Constant(0.3f);
  float punchAnimDelay = 0.1f;

  // --- run-time state ---
  std::array<engine::Collider*, kBufferSize> buffer{};
  // Arm of the next punch: 1 right, 0 left (2 would read as both hands; nothing sets it).
  int isRight = 1;
  engine::RoutineHandle currentAttack;
  double lastAttackTime = 0.0;
  // The punch point the punching arm reaches for.
  glm::vec3 targetPos{0.0f};
  float rightArmXPos = 0.0f;
  float leftArmXPos = 0.0f;
  bool isAttackStarted = false;
  bool isAttacking = false;

  // Area attacks: false at once while the stage is not active; otherwise every damageable in
  // the shape gets GiveDamage, and the answer is whether anything was found.
  bool Attack(glm::vec3 startPos, glm::vec3 endPos, float radius, float damage,
              std::span<const AttackSideEffect> effects = {});
  bool Attack(glm::vec3 pos, glm::vec3 halfSize, glm::quat rotation, float damage,
              std::span<const AttackSideEffect> effects = {});
  bool Attack(glm::vec3 pos, float range, float damage,
              std::span<const AttackSideEffect> effects = {});
  void GiveDamage(IDamageable& damageable, float damage, glm::vec3 pos,
                  std::span<const AttackSideEffect> effects = {});
  // Fills `targets` in query order, at most its length; answers how many were filled.
  int GetPossibleTargets(glm::vec3 pos, float range, std::span<IDamageable*> targets);
  std::optional<engine::CastHit> GetHit(glm::vec3 pos, glm::vec3 dir, float range, float radius);
  std::optional<engine::CastHit> GetHit(glm::vec3 pos, glm::vec3 dir, float range);

  void ChangeHand() { isRight = isRight == 1 ? 0 : 1; }
  void UpgradeFists();
  int BoneCount() const;
  bool IsRightHandAttacking() const { return isAttacking && (isRight == 1 || isRight == 2); }
  bool IsLeftHandAttacking() const { return isAttacking && (isRight == 0 || isRight == 2); }
  void PlayPowFX(glm::vec3 pos);

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnFixedStep() override;
  void OnLateFrame() override;
  // A deactivated object's routines end; a punch cut short must not leave the fists stuck.
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  // The nearest candidate of the search, or null.
  IDamageable* FindTarget(glm::vec3 playerPos, float range);
  void StartPunch(engine::Ref<engine::SceneObject> target, bool rightArm, bool hasDamageable);
  engine::Routine AttackEnum(engine::Ref<engine::SceneObject> target, bool isRightArm,
                             bool hasDamageable, bool changeDependentValues);
  void Hit(IDamageable& damageable, glm::vec3 aimPoint, glm::vec3 fistDir);
  PlayerArm* ArmOf(bool isRightArm) const;
  float& ProgressOf(bool isRightArm) { return isRightArm ? rightArmXPos : leftArmXPos; }
  glm::vec3 ArcOffset(bool isRightArm, float t) const;
};
