#include "enemies/EnemyBehaviour.h"

#include <span>
#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "foundations/Helpers/Sightings.h"
#include "player/MovementHandler.h"
#include "progression/XPHandler.h"
#include "stage/GameManager.h"
#include "stage/InGameUI.h"
#include "stage/RunStatistics.h"

namespace Enemy {

int32_t EnemyBehaviour::AliveEnemyCount = 0;

namespace {

float Now() {
  return static_cast<float>(engine::Time().time());
}

void SetActiveIfAlive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void EnemyBehaviour::SetEnemy(float hp, float reward, float damageValue, float speed) {
  AliveEnemyCount += 1;
  RunStatistics::Current().NoteAliveEnemies(AliveEnemyCount);
  SetActiveIfAlive(damageMesh, false);
  SetActiveIfAlive(frozenMesh, false);
  // Off for the frame it is armed in, so nothing hits a unit before it stands where it spawned;
  // switched off before the object comes on, so the physics world does not take it in and let
  // it go again at once.
  if (_collider) _collider->SetEnabled(false);
  sceneObject().SetActive(true);
  isStunned = false;
  isDead_ = false;
  damage = damageValue;
  xpReward = reward;
  movementSpeed = speed;
  if (agent) agent->SetEnabled(true);
  SetAgentSpeed(movementSpeed);
  SetAnimatorSpeed(1);
  const float multiplier =
      GameManager::instance ? GameManager::instance->GetEnemyHPMultiplierByLevel() : 1.0f;
  maxHP = currentHP = multiplier * hp;
  StartRoutine(LateSetEnum());
}

void EnemyBehaviour::SetHP(float enemyHp) {
  maxHP = currentHP = enemyHp;
}

engine::Routine EnemyBehaviour::LateSetEnum() {
  co_await engine::NextFrame{};
  if (_collider) _collider->SetEnabled(true);
}

void EnemyBehaviour::OnEnabled() {
  Tarn::Helpers::Sightings<EnemyBehaviour>::Appeared(*this);
}

void EnemyBehaviour::OnDisabled() {
  Tarn::Helpers::Sightings<EnemyBehaviour>::Gone(*this);
}

void EnemyBehaviour::OnFixedStep() {
  if (isDead_ || !InGameUI::IsStageActive()) return;
  // Looked up once: every look through the reference checks that the agent still lives, and
  // this runs for every unit every step.
  engine::NavigationAgent* const walker = agent.get();
  if (!walker) return;
  if (isStunned) {
    walker->SetDestination(transform().position());
    return;
  }
  if (walker->enabled() && walker->isOnNavMesh()) {
    if (MovementHandler::instance) {
      walker->SetDestination(MovementHandler::instance->PlayerPosition());
    }
  }
}

void EnemyBehaviour::TakeDamage(float damageValue, glm::vec3 /*attackPos*/) {
  if (isDead_) return;
  currentHP -= damageValue;
  if (damageEnum) StopRoutine(damageEnum);
  damageEndTime = Now() + kHitFlashSeconds;
  damageEnum = StartRoutine(DamageEnum());
  if (currentHP <= 0) {
    currentHP = 0;
    Die(false);
  }
}

engine::Routine EnemyBehaviour::DamageEnum() {
  isTakingDamage = true;
  SetActiveIfAlive(damageMesh, true);
  co_await engine::WaitUntil([this] { return Now() >= damageEndTime; });
  SetActiveIfAlive(damageMesh, false);
  isTakingDamage = false;
}

void EnemyBehaviour::Die(bool fromBoss) {
  if (isDead_) return;
  AliveEnemyCount -= 1;
  isDead_ = true;
  // Units the boss clears away on its entrance were not beaten by the player.
  if (!fromBoss) RunStatistics::Current().kills += 1;
  const glm::vec3 position = transform().position();
  if (!fromBoss && dieFX) {
    dieFX->transform().SetParent(nullptr);
    dieFX->transform().SetPosition(position);
    dieFX->Play();
  }
  sceneObject().SetActive(false);
  if (_collider) _collider->SetEnabled(false);
  // Deactivation ended the freeze and flash routines before they could clear their flags; a
  // unit armed again would otherwise count as frozen and never take a new freeze.
  isFrozen = false;
  freezeMultiplier = 1;
  isTakingDamage = false;
  if (xpReward > 0 && XPHandler::instance) XPHandler::instance->SpawnXP(xpReward, position);
}

void EnemyBehaviour::Freeze(float duration, float multiplier, float /*damage*/) {
  freezeEndTime = Now() + duration;
  freezeMultiplier = multiplier;
  if (!isFrozen) StartRoutine(FreezeEnum());
}

engine::Routine EnemyBehaviour::FreezeEnum() {
  SetActiveIfAlive(frozenMesh, true);
  if (agent) SetAgentSpeed(agent->speed * freezeMultiplier);
  SetAnimatorSpeed(freezeMultiplier);
  isFrozen = true;
  co_await engine::WaitUntil([this] { return Now() >= freezeEndTime; });
  isFrozen = false;
  SetAgentSpeed(movementSpeed);
  SetAnimatorSpeed(1);
  freezeMultiplier = 1;
  SetActiveIfAlive(frozenMesh, false);
}

void EnemyBehaviour::Burn(float /*duration*/, float /*damage*/) {
  throw std::logic_error("EnemyBehaviour::Burn is not implemented: enemy units do not burn");
}

void EnemyBehaviour::GetKnockback(glm::vec3 direction, float force) {
  if (isDead_) return;
  if (knockbackEnum) StopRoutine(knockbackEnum);
  knockbackEnum = StartRoutine(KnockbackEnum(direction * force));
}

engine::Routine EnemyBehaviour::KnockbackEnum(glm::vec3 velocity) {
  if (agent) agent->SetEnabled(false);
  float elapsed = 0;
  while (elapsed < kKnockbackSeconds) {
    const float frameTime = engine::Time().deltaTime();
    elapsed += frameTime;
    transform().SetPosition(transform().position() + velocity * frameTime);
    co_await engine::NextFrame{};
  }
  if (agent) agent->SetEnabled(true);
}

void EnemyBehaviour::GetStunned(float duration) {
  if (isDead_) return;
  stunEndTime = Now() + duration;
  if (!isStunned) StartRoutine(StunEnum());
}

engine::Routine EnemyBehaviour::StunEnum() {
  isStunned = true;
  SetAgentSpeed(0);
  SetAnimatorSpeed(0);
  // A flash that is showing lasts to the end of the stun.
  damageEndTime = stunEndTime;
  co_await engine::WaitUntil([this] { return Now() >= stunEndTime; });
  SetAgentSpeed(movementSpeed);
  isStunned = false;
  SetAnimatorSpeed(freezeMultiplier);
}

engine::Transform& EnemyBehaviour::HitPos() {
  return hitPos ? hitPos->transform() : Component::transform();
}

void EnemyBehaviour::CheckAvailable(Tarn::Helpers::PoolBase& pool) {
  if (isDead_) pool.SetObjectAvailable(*this);
}

bool EnemyBehaviour::IsPositionValid(const glm::vec3& pos) {
  const int found =
      engine::Physics().OverlapSphere(pos, obstacleSense, std::span(buffer), obstacleLayer);
  return found < 2;
}

void EnemyBehaviour::SetAgentSpeed(float speed) {
  if (agent) agent->speed = speed;
}

void EnemyBehaviour::SetAnimatorSpeed(float speed) {
  if (anim) anim->speed = speed;
}

}  // namespace Enemy
