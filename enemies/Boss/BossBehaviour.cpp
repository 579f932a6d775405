/*
 * Drives the boss from its hidden start to its death. The first OnEnabled starts AppearEnum, which
 * waits for the stage, checks the configuration, stages the entrance and finally hands over to
 * AttackLoopEnum. That loop roams or attacks one step at a time, waiting on isRoaming or the
 * attack's isAttacking. Meanwhile OnFrame pushes a close player away and TakeDamage lowers hp
 * until Die stops it all. SyncData has to run before the entrance, because AppearEnum reads the
 * start time, health and speeds it fills in.
 */
#include "enemies/Boss/BossBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "enemies/Boss/AreaAttack.h"
#include "enemies/Boss/ChargeAttack.h"
#include "enemies/Shapes/Rectangle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "foundations/AsyncOperands/TransformExtensions.h"
#include "foundations/Helpers/Sightings.h"
#include "player/MovementHandler.h"
#include "player/PlayerBehaviour.h"
#include "player/PlayerPosition.h"
#include "stage/GameManager.h"
#include "stage/InGameUI.h"
#include "stage/RunStatistics.h"

namespace Enemy::Boss {

// Shared by all bosses and not cleared by Die; the next boss's AppearEnum sets it back to false.
bool BossBehaviour::IsBossActive = false;

namespace {

constexpr float kDirectionEpsilon = 0.00001f;

// Ignores height and skips the square root, so callers compare with squared limits: (0, 5, 0) and
// (3, 0, 4) give 25, a distance of 5.
float GroundDistanceSquared(glm::vec3 a, glm::vec3 b) {
  const glm::vec2 d(a.x - b.x, a.z - b.z);
  return glm::dot(d, d);
}

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
  const glm::vec3 delta = to - from;
  const float distance = glm::length(delta);
  // Landing exactly on the goal when the step covers the rest prevents overshooting. From 0 to 10
  // in steps of 3 the result is 3, 6, 9, 10.
  if (distance <= maxStep || distance == 0.0f) return to;
  return from + delta / distance * maxStep;
}

}  // namespace

void BossBehaviour::SyncData(const EnemyGroupers::BossData& data) {
  maxHP = data.bossHP;
  hp = data.bossHP;
  movementSpeed = data.mevementSpeed;
  startTime = data.startTime;
  touchDamage = data.touchDamage;
  // The attacks must already be in their slots. A slot that is empty or holds another type is
  // skipped silently here and reported later by ConfigurationError.
  if (auto* area = dynamic_cast<Attacks::AreaAttack*>(AttackAt(0))) {
    area->damage = data.areaAttackDamage;
    area->delay = data.areaAttackDelay;
    area->particleSpeed = data.areaAttackParticleSpeed;
    area->damageDuration = data.areaAttackDamageDuration;
    area->delayBetweenAttacks = data.areaAttackDelayBetweenAttacks;
    area->damageImpulseDelay = data.areaAttackDamageImpulseDelay;
    // The record holds the count as a fraction-capable number, and the part after the point is
    // dropped: 3.9 gives 3 shots.
    area->count = static_cast<int32_t>(std::trunc(data.areaAttackCount));
    area->aimToPlayer = data.areaAttackAimToPlayer == 1;
  }
  if (auto* charge = dynamic_cast<Attacks::ChargeAttack*>(AttackAt(1))) {
    charge->damage = data.chargeAttackDamage;
    charge->radius = data.chargeRadius;
    charge->delay = data.chargeDelay;
    charge->chargeDelay = data.chargeChargeDelay;
    charge->chargeSpeed = data.chargeSpeed;
    charge->damageImpulseDelay = data.chargeDamageImpulseDelay;
    charge->aimToPlayer = data.chargeAimToPlayer == 1;
    charge->count = data.chargeCount;
  }
}

// Returns the first problem found. The order matters: the shape and type checks come first because
// the later ones read through those pointers.
std::string BossBehaviour::ConfigurationError() const {
  const auto* arena = dynamic_cast<const EnemyGroupers::Shapes::Rectangle*>(shapeValues.get());
  if (!arena) return "its arena is not a Rectangle";
  const auto* area = dynamic_cast<const Attacks::AreaAttack*>(AttackAt(0));
  const auto* charge = dynamic_cast<const Attacks::ChargeAttack*>(AttackAt(1));
  if (!area || !charge) return "its attacks are not an area attack followed by a charge attack";
  if (!area->DamageCircle()) return "its area attack's shape is not a Circle";
  // From the arena's centre, the worst place to stand, some points must lie well beyond the
  // charge's minimum distance, or drawing a target takes for ever.
  const float halfDiagonalSquared =
      arena->width * arena->width / 4.0f + arena->height * arena->height / 4.0f;
  // The margin applies to squared lengths, so the limit is 5 x 1.5625 = 7.8125. A 4 by 4 arena
  // gives 4 + 4 = 8 and passes; 3 by 4 gives 2.25 + 4 = 6.25 and is refused.
  constexpr float kMargin = 1.25f * 1.25f;
  if (halfDiagonalSquared < Attacks::ChargeAttack::kMinTargetDistanceSquared * kMargin) {
    return "its arena is too small for a charge (half diagonal below 1.25 x sqrt(5))";
  }
  // Walking, flight and dash loops end only through progress, so a speed of 0 would keep them
  // running for ever. Written as "not above 0", the tests also catch NaN.
  if (!(movementSpeed > 0.0f)) return "its movement speed is not above 0";
  if (!(area->particleSpeed > 0.0f)) return "its area attack's particle speed is not above 0";
  if (!(charge->chargeSpeed > 0.0f)) return "its charge speed is not above 0";
  return {};
}

// Null for an index past the end as well as for an empty slot, so callers need just one check.
Attacks::Attack* BossBehaviour::AttackAt(size_t index) const {
  return index < attacks.size() ? attacks[index].attack.get() : nullptr;
}

engine::Transform& BossBehaviour::Body() const {
  return boss ? boss->transform() : Component::transform();
}

glm::vec3 BossBehaviour::FirePosition() const {
  return firePos ? firePos->transform().position() : Body().position();
}

engine::Transform& BossBehaviour::HitPos() {
  return hitPos ? hitPos->transform() : Body();
}

void BossBehaviour::OnDisabled() {
  Tarn::Helpers::Sightings<BossBehaviour>::Gone(*this);
}

void BossBehaviour::OnEnabled() {
  Tarn::Helpers::Sightings<BossBehaviour>::Appeared(*this);
  // Being enabled again registers the boss again but must not start a second entrance.
  if (appearanceStarted_) return;
  appearanceStarted_ = true;
  StartRoutine(AppearEnum());
}

engine::Routine BossBehaviour::AppearEnum() {
  IsBossActive = false;
  co_await engine::WaitUntil{[] { return InGameUI::IsStageActive(); }};
  // A boss that fails here stays out of the fight: isStarted remains false, so it takes no damage
  // and pushes nobody, and IsBossActive remains false.
  if (const std::string problem = ConfigurationError(); !problem.empty()) {
    engine::Log::Error("boss \"" + sceneObject().name() + "\" cannot enter: " + problem);
    co_return;
  }
  if (GameManager::instance) GameManager::instance->SetTimer(startTime);
  co_await engine::WaitSeconds{startTime};

  if (boss) boss->SetActive(true);
  IsBossActive = true;
  if (InGameUI::instance) hpBar = InGameUI::instance->bossHPBar;
  // From here on TakeDamage and OnFrame work, although the attack loop starts only after the walls
  // and the body have settled, 1.7 seconds later.
  isStarted = true;
  if (hpBar) {
    hpBar->sceneObject().SetActive(true);
    hpBar->SetValue(1.0f);
  }
  hp = maxHP;

  // Comes after IsBossActive is set, so that the groups do not send reinforcements for the units
  // killed here.
  KillGroups();

  // The root must move before anything rises: walls and body travel to its local origin, and
  // CloseArena and GetRandomPos measure from it.
  Component::transform().SetPosition(CurrentPlayerPosition());
  if (walls) {
    walls->SetActive(true);
    AsyncOperands::AsyncLocalMove(walls->transform(), glm::vec3(0.0f), kRiseSeconds);
  }
  // Longer than the 0.5 second rise, so the walls stand before the body starts to move. The later
  // wait does the same for the body before the arena closes.
  co_await engine::WaitSeconds{kWallsSettleSeconds};
  if (boss) AsyncOperands::AsyncLocalMove(boss->transform(), glm::vec3(0.0f), kRiseSeconds);
  co_await engine::WaitSeconds{kBodySettleSeconds};

  CloseArena();
  attackEnum = StartRoutine(AttackLoopEnum());
}

void BossBehaviour::KillGroups() {
  for (engine::SceneObject* object : sceneObject().world().Objects()) {
    for (auto* group : object->GetComponents<EnemyGroupers::EnemyGroupBehaviour>()) group->Kill();
  }
}

void BossBehaviour::CloseArena() {
  const auto* arena = dynamic_cast<const EnemyGroupers::Shapes::Rectangle*>(shapeValues.get());
  if (!arena || !MovementHandler::instance) return;
  const glm::vec3 root = Component::transform().position();
  const glm::vec3 half(arena->width / 2.0f, 0.0f, arena->height / 2.0f);
  MovementHandler& movement = *MovementHandler::instance;
  // The arena is centred on the root. With the root at (10, 0, 5), width 8 and height 6, the
  // corners are (14, 0, 8) and (6, 0, 2).
  movement.SetCorners(root + half, root - half);
  // A player who kept moving while the walls rose may stand outside them by now; the fight
  // must happen inside, so they are brought in rather than left locked out.
  const glm::vec3 at = movement.PlayerPosition();
  if (movement.DistanceOutsidePlayArea(at) > 0.0f) {
    StartRoutine(PullPlayerInsideEnum(movement.NearestInside(at, kPullInsideMargin)));
  }
}

engine::Routine BossBehaviour::PullPlayerInsideEnum(glm::vec3 inside) {
  const glm::vec3 from = CurrentPlayerPosition();
  for (float t = 0.0f; t < kPullInsideSeconds;) {
    co_await engine::NextFrame{};
    if (!MovementHandler::instance) co_return;
    t += engine::Time().deltaTime();
    // Capped at 1, so the last step puts the player exactly on the inside point even when a long
    // frame overshoots the time.
    const float k = std::min(t / kPullInsideSeconds, 1.0f);
    MovementHandler::instance->MovePlayer(glm::mix(from, inside, k), true);
  }
}

engine::Routine BossBehaviour::AttackLoopEnum() {
  while (!isDead_) {
    if (engine::Random::value() < kRoamChance) {
      Roam();
      co_await engine::WaitWhile{[this] { return isRoaming; }};
      // Roaming skips the pause below and goes straight to the next draw, so several walks can
      // follow one another.
      continue;
    }
    Attacks::Attack* attack =
        AttackAt(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(attacks.size()))));
    if (!attack) co_return;
    // PreAttack must come first: it makes the instances and targets that the routine started by
    // OnAttack uses.
    attack->PreAttack(*this, *shapeValues);
    attack->OnAttack(*this, *shapeValues);
    // The wait holds a plain pointer into attacks, so that list must not be changed while the
    // fight runs.
    co_await engine::WaitWhile{[attack] { return attack->isAttacking; }};
    co_await engine::WaitSeconds{kPauseAfterAttack};
  }
}

void BossBehaviour::Roam() {
  // A second walk would fight the first over the body's position and isRoaming.
  if (roamEnum_.IsRunning()) return;
  roamEnum_ = StartRoutine(RoamEnum());
}

engine::Routine BossBehaviour::RoamEnum() {
  isRoaming = true;
  const glm::vec3 target = GetRandomPos();
  SetWalk(true);
  engine::Transform& body = Body();
  // Arrival counts within about 0.32 units on the ground, the root of 0.1.
  while (GroundDistanceSquared(body.position(), target) > kRoamArriveDistanceSquared) {
    const glm::vec3 before = body.position();
    body.SetPosition(MoveTowards(before, target, movementSpeed * engine::Time().deltaTime()));
    const glm::vec3 heading = target - before;
    if (glm::length(heading) > kDirectionEpsilon) {
      body.SetRotation(glm::slerp(body.rotation(), engine::LookRotation(heading), kRoamTurnBlend));
    }
    co_await engine::NextFrame{};
  }
  SetWalk(false);
  // Releases AttackLoopEnum, which waits on this flag.
  isRoaming = false;
}

glm::vec3 BossBehaviour::GetRandomPos() const {
  const glm::vec3 offset = shapeValues ? shapeValues->GetRandomPos() : glm::vec3(0.0f);
  // Measured from the root, which stays at the arena's centre while the body moves about. Without
  // a shape the answer is the centre itself.
  return offset + Component::transform().position();
}

void BossBehaviour::SetWalk(bool walk) {
  if (isDead_ || !anim) return;
  anim->SetBool(RunKey, walk);
}

void BossBehaviour::SetAttack(int attack) {
  if (isDead_ || !anim) return;
  anim->SetTrigger("attack" + std::to_string(attack));
}

void BossBehaviour::SetIdle() {
  if (anim) anim->SetTrigger(IdleKey);
}

void BossBehaviour::Attack(glm::vec3 pos, const EnemyGroupers::Shapes::Shape& shape, float damage) {
  PlayerBehaviour* player = PlayerBehaviour::instance;
  if (isDead_ || !player) return;
  if (player->DoesAttackTouches(pos, shape)) player->TakeDamage(damage, pos);
}

void BossBehaviour::OnFrame() {
  if (!isStarted || isDead_) return;
  // Allows at most about ten pushes a second. PushPlayer sets the time that this reads.
  if (engine::Time().time() - lastPushTime < kPushInterval) return;
  const float reach = touchDamageDistance;
  if (GroundDistanceSquared(CurrentPlayerPosition(), Body().position()) >= reach * reach) return;
  PushPlayer();
}

void BossBehaviour::PushPlayer() {
  if (!MovementHandler::instance) return;
  glm::vec3 away = CurrentPlayerPosition() - Body().position();
  // A player exactly on the body gives no direction, so one is picked.
  if (away == glm::vec3(0.0f)) away = glm::vec3(0.0f, 0.0f, 1.0f);
  away.y = 0.0f;
  const float length = glm::length(away);
  // Normalised, so the push is equally strong at any distance: an offset of (3, 0, 4) with
  // pushForce 10 pushes by (6, 0, 8).
  away = length > kDirectionEpsilon ? away / length : glm::vec3(0.0f);
  MovementHandler::instance->PushPlayer(away * pushForce);
  lastPushTime = engine::Time().time();
}

void BossBehaviour::TakeDamage(float damage, glm::vec3 /*attackPos*/) {
  // Hits before the entrance or after death are ignored, so Die cannot run twice from here.
  if (isDead_ || !isStarted) return;
  hp -= damage;
  if (hpBar) hpBar->SetValue(maxHP != 0.0f ? hp / maxHP : 0.0f);
  if (hp <= 0.0f) {
    Die();
    return;
  }
  // The previous flash is stopped first; otherwise its end would switch the mesh off in the middle
  // of the new one.
  damageEnum.Stop();
  damageEnum = StartRoutine(DamageEnum());
}

engine::Routine BossBehaviour::DamageEnum() {
  if (damageMesh) damageMesh->SetActive(true);
  co_await engine::WaitSeconds{kHitFlashSeconds};
  if (damageMesh) damageMesh->SetActive(false);
}

void BossBehaviour::Die() {
  // Has to precede isDead_, because SetWalk does nothing once the boss is dead.
  SetWalk(false);
  isDead_ = true;
  RunStatistics::Current().kills += 1;
  if (anim) anim->sceneObject().SetActive(false);
  if (dieFX) dieFX->Play();
  for (const Attacks::AttackUnit& unit : attacks) {
    // The attacks run in routines of their own, so stopping attackEnum alone would leave shots and
    // dashes going.
    if (unit.attack) unit.attack->Interrupt();
  }
  attackEnum.Stop();
  // A dead body neither walks on nor keeps flashing.
  roamEnum_.Stop();
  isRoaming = false;
  damageEnum.Stop();
  if (damageMesh) damageMesh->SetActive(false);
  SetEnabled(false);
  if (InGameUI::instance) StartRoutine(InGameUI::instance->LevelComplete());
}

}  // namespace Enemy::Boss
