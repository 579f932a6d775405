/*
 * Runs the punch as two halves that meet in a few fields. The physics step picks a target and
 * starts the AttackEnum routine, which moves targetPos and the arm's progress value frame by
 * frame; the late frame then reads them to stretch the punching arm. isAttackStarted covers the
 * wind-up and isAttacking the stretch and return, and no new punch begins while either is set. The
 * area operations stay out of that state but share `buffer` with the target search, so the results
 * of one query hold only until the next.
 */
#include "player/PlayerAttackHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "foundations/Helpers/VectorExtensions.h"
#include "player/MovementHandler.h"
#include "player/PlayerBehaviour.h"
#include "player/PunchSoundHandler.h"
#include "presentation/MessageManager.h"
#include "stage/CameraHandler.h"
#include "stage/InGameUI.h"

PlayerAttackHandler* PlayerAttackHandler::instance = nullptr;

namespace {

namespace Vectors = Tarn::Helpers::VectorExtensions;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kStunnedColor{0.9f, 0.65f, 0.05f, 1.0f};
const glm::vec3 kPowOffset{0.0f, 0.1f, -0.1f};
const glm::vec3 kPowPlacement{0.0f, 0.0f, -0.5f};
const glm::vec3 kAreaMessageOffset{0.0f, 1.0f, -0.5f};

// Null when there is no player body or it has no animator. AttackEnum asks again after its waits
// instead of keeping the pointer across a suspension.
engine::Animator* PlayerAnimator() {
  return PlayerBehaviour::instance ? PlayerBehaviour::instance->Anim() : nullptr;
}

// A floating damage text facing the camera. A scene without a damage style must not stall the
// fists, so a missing style is only reported.
void ShowFloatingText(const std::string& text, glm::vec3 position, glm::vec4 color) {
  MessageManager* messages = MessageManager::Instance;
  if (!messages) return;
  // Only std::logic_error and its derived types are absorbed; a std::runtime_error would still
  // leave this function and end the hit that asked for the text.
  try {
    messages->ShowMessage(text, Message::Type::Damage, std::nullopt, position, color, std::nullopt,
                          nullptr, 1.0f, nullptr, true);
  } catch (const std::logic_error& error) {
    engine::Log::Warning(std::string("damage text not shown: ") + error.what());
  }
}

}  // namespace

void PlayerAttackHandler::OnCreated() {
  instance = this;
  buffer.fill(nullptr);
  isRight = 1;
}

void PlayerAttackHandler::OnStarted() {
  if (leftArm) leftArm->Init();
  if (rightArm) rightArm->Init();
}

// isRight is left alone, so a hand whose punch was cut short before ChangeHand throws again after
// re-enabling.
void PlayerAttackHandler::OnDisabled() {
  isAttackStarted = false;
  isAttacking = false;
  rightArmXPos = 0.0f;
  leftArmXPos = 0.0f;
}

void PlayerAttackHandler::OnDestroyed() {
  // The check keeps a handler created later from losing its registration when an older one is
  // destroyed.
  if (instance == this) instance = nullptr;
}

PlayerArm* PlayerAttackHandler::ArmOf(bool isRightArm) const {
  return isRightArm ? rightArm.get() : leftArm.get();
}

int PlayerAttackHandler::BoneCount() const {
  return rightArm ? static_cast<int>(rightArm->armBones.size()) : 0;
}

void PlayerAttackHandler::UpgradeFists() {
  if (leftArm) leftArm->OnUpgraded();
  if (rightArm) rightArm->OnUpgraded();
}

// Adds its own placement to the point it is given. A punch passes aimPoint + (0, 0.1, -0.1), so
// its effect appears at aimPoint + (0, 0.1, -0.6). If the chosen entry is empty, nothing plays; no
// other entry is tried.
void PlayerAttackHandler::PlayPowFX(glm::vec3 pos) {
  if (powFX.empty()) return;
  const int chosen = engine::Random::Range(0, static_cast<int>(powFX.size()));
  const auto& effect = powFX[static_cast<size_t>(chosen)];
  if (!effect) return;
  effect->transform().SetPosition(pos + kPowPlacement);
  effect->Play();
}

// --- the target search ---

void PlayerAttackHandler::OnFixedStep() {
  if (PlayerBehaviour::instance && !PlayerBehaviour::instance->canAttack) return;
  if (!InGameUI::IsStageActive() || !player) return;
  if (isAttacking || isAttackStarted) return;
  const double now = engine::Time().time();
  const float speed = attackSpeed;
  // At attackSpeed 2 punches start at least 0.5 s apart. A speed of 0 makes the gap infinite, so
  // no punch starts and the divisions by speed in AttackEnum are not reached.
  if (now - lastAttackTime < 1.0 / speed) return;

  const float range = attackRange;
  const glm::vec3 playerPos = player->transform().position();
  IDamageable* target = FindTarget(playerPos, range);
  MovementHandler* movement = MovementHandler::instance;
  if (target) {
    engine::Ref<engine::SceneObject> targetObject(&target->transform().sceneObject());
    StartPunch(targetObject, isRight == 1, true);
    lastAttackTime = now;
    if (movement) {
      // The lock is changed only on steps that start a punch, so the player keeps facing this
      // target until the next punch is due, even if the target dies before then.
      movement->lockTarget = true;
      movement->lookTarget = targetObject;
    }
    return;
  }
  if (movement) movement->lockTarget = false;
  // The dummy is placed once per punch, at full reach ahead and raised to arm height: from (2, 0,
  // 5) facing +z with range 3 and the arm at y 1.2 it lands at (2, 1.2, 8).
  if (dummyTarget) {
    const float armHeight =
        rightArm && rightArm->armBone ? rightArm->armBone->transform().position().y : 0.0f;
    dummyTarget->transform().SetPosition(playerPos + range * player->transform().forward() +
                                         glm::vec3(0.0f, armHeight, 0.0f));
  }
  StartPunch(dummyTarget, isRight == 1, false);
  lastAttackTime = now;
}

IDamageable* PlayerAttackHandler::FindTarget(glm::vec3 playerPos, float range) {
  const int found = engine::Physics().OverlapSphere(playerPos, range, buffer, damageableLayer);
  IDamageable* nearest = nullptr;
  // Starting from infinity lets the first valid candidate win. The strict comparison below keeps
  // the earlier one on a tie, so several colliders of one unit do no harm here.
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < found; ++i) {
    IDamageable* candidate = buffer[static_cast<size_t>(i)]->GetComponentInParent<IDamageable>();
    if (!candidate) continue;
    // Only the offset along world x is tested: with range 3 and the player at x 0, a centre at x
    // 3.4 is skipped, while one 3.4 away along z stays a candidate.
    const glm::vec3 at = candidate->transform().position();
    // A large collider can reach into the sphere from a centre far to the side.
    if (std::abs(at.x - playerPos.x) >= range) continue;
    const float distance = Vectors::Distance2D(at, playerPos);
    if (distance < nearestDistance) {
      nearest = candidate;
      nearestDistance = distance;
    }
  }
  return nearest;
}

void PlayerAttackHandler::StartPunch(engine::Ref<engine::SceneObject> target, bool rightArm,
                                     bool hasDamageable) {
  // A previous punch may still be in its settling wait, because isAttacking is cleared before that
  // wait. Stopping it keeps its late "idle" trigger from interrupting the new punch. At speed 4
  // punches start 0.25 s apart, well inside the 0.5 s settle time.
  currentAttack.Stop();
  currentAttack = StartRoutine(AttackEnum(std::move(target), rightArm, hasDamageable, true));
}

glm::vec3 PlayerAttackHandler::ArcOffset(bool isRightArm, float t) const {
  const float side = isRightArm ? 1.0f : -1.0f;
  return glm::vec3(side, 0.0f, 0.0f) * targetMoveCurve.Evaluate(t) * punchVolume;
}

// The punch. changeDependentValues says whether this punch drives the handler's shared state
// (the phase flags and the hand that throws next); the target search always lets it.
engine::Routine PlayerAttackHandler::AttackEnum(engine::Ref<engine::SceneObject> target,
                                                bool isRightArm, bool hasDamageable,
                                                bool changeDependentValues) {
  const double startTime = engine::Time().time();
  engine::Ref<IDamageable> damageable;
  int rememberedID = -1;
  engine::Ref<engine::SceneObject> aim = target;
  if (hasDamageable && target) {
    if (IDamageable* found = target->GetComponentInParent<IDamageable>()) {
      damageable.Reset(found);
      // The ID is kept beside the reference because a pooled object can stay alive while standing
      // for a new unit; the reference alone would not show the change.
      rememberedID = found->ID();
      aim = &found->HitPos().sceneObject();
    }
  }
  // Read once, so an upgrade during the punch takes effect from the next one and all phases of
  // this punch keep the same pace.
  const float speed = attackSpeed;
  if (changeDependentValues) isAttackStarted = true;
  if (engine::Animator* animator = PlayerAnimator()) {
    animator->SetTrigger("attack");
    animator->SetBool("isLeft", !isRightArm);
    animator->SetFloat("attackSpeed", speed);
  }
  PlayerArm* arm = ArmOf(isRightArm);
  if (arm && arm->handBone) targetPos = arm->handBone->transform().position();
  // The wind-up shortens with speed: 0.1 s at speed 2 becomes 0.05 s. The animator gets the same
  // speed for this phase and returns to 1 afterwards.
  co_await engine::WaitSeconds{punchAnimDelay / speed};

  if (changeDependentValues) {
    isAttackStarted = false;
    isAttacking = true;
  }
  if (engine::Animator* animator = PlayerAnimator()) animator->SetFloat("attackSpeed", 1.0f);
  const glm::vec3 start = targetPos;
  // Without an aim object the punch goes nowhere but along the arc, since start and aim point are
  // then both the hand position taken before the wind-up.
  glm::vec3 aimPoint = aim ? aim->transform().position() : targetPos;
  // A reference to the handler's own field, so OnLateFrame sees each step as it is written.
  float& progress = ProgressOf(isRightArm);
  float t = 0.0f;
  bool abandoned = false;
  while (t < 1.0f) {
    // At speed 2 progress grows by 16 per second. With frames of 1/60 s that is about 0.27 each,
    // so t passes 1 on the fourth frame at about 1.07; the clamp below keeps the fist from
    // overshooting the aim point.
    t += engine::Time().deltaTime() * speed * kStretchRate;
    progress = t;
    // A pooled unit that was reused (or destroyed) is somebody else now.
    if (!damageable.IsEmpty() && (!damageable || damageable->ID() != rememberedID)) {
      // Leaves the stretch without a hit, but the return still runs from the progress reached so
      // far. A punch at the dummy has an empty reference, so it is never abandoned here.
      abandoned = true;
      break;
    }
    if (aim) aimPoint = aim->transform().position();
    targetPos = start + (aimPoint - start) * std::clamp(t, 0.0f, 1.0f) + ArcOffset(isRightArm, t);
    co_await engine::NextFrame{};
  }

  // The last stretch step also waits a frame, so the hit comes one frame after progress reached 1.
  // A target that has died by then gets neither damage nor feedback.
  if (!abandoned && damageable && !damageable->IsDead()) {
    Hit(*damageable, aimPoint, arm ? arm->GetDir() : glm::vec3(0.0f));
  }

  const glm::vec3 held = targetPos;
  while (t > 0.0f) {
    t -= engine::Time().deltaTime() * speed * kReturnRate;
    progress = t;
    // The hand is read anew each frame because the body moves and the animation goes on. The point
    // slides from `held` at t = 1 to the current hand at t = 0; without a hand bone it stays
    // around `held`.
    const glm::vec3 hand = arm && arm->handBone ? arm->handBone->transform().position() : held;
    targetPos = hand + (held - hand) * std::clamp(t, 0.0f, 1.0f) + ArcOffset(isRightArm, t);
    co_await engine::NextFrame{};
  }

  if (changeDependentValues) {
    // The hand changes only after the return, because OnLateFrame uses isRight to choose the arm
    // to stretch; changing it earlier would swap arms in the middle of a punch.
    ChangeHand();
    isAttacking = false;
  }
  // Counts from the start of the punch. At speed 2 the phases take about 0.05 + 0.0625 + 0.125 =
  // 0.24 s, which leaves about 0.26 s to wait; a punch slower than 0.5 s goes to idle at once.
  const double settle = startTime + kSettleSeconds - engine::Time().time();
  if (settle > 0) co_await engine::WaitSeconds{static_cast<float>(settle)};
  if (engine::Animator* animator = PlayerAnimator()) animator->SetTrigger("idle");
}

void PlayerAttackHandler::Hit(IDamageable& damageable, glm::vec3 aimPoint, glm::vec3 fistDir) {
  const float damage = attackDamage;
  damageable.TakeDamage(damage, fistDir);
  // The curve is read at a tenth of the damage, so damage 5 reads it at 0.5. The same value serves
  // as both strength arguments of the shake.
  const float strength = shakeCurve.Evaluate(damage / 10.0f);
  PlayPowFX(aimPoint + kPowOffset);
  if (PunchSoundHandler::Instance) PunchSoundHandler::Instance->PlayPunch();
  if (CameraHandler::instance) CameraHandler::instance->Shake(kShakeSeconds, strength, strength);
  engine::Haptics().Play(engine::HapticPattern::SoftImpact);
  ShowFloatingText(MessageManager::DamageMessage(damage), targetPos, kWhite);
}

// --- the punch drawing, after the animation has posed the skeleton ---

void PlayerAttackHandler::OnLateFrame() {
  PlayerArm* right = rightArm.get();
  PlayerArm* left = leftArm.get();
  // This includes the wind-up, so the arms follow the attack animation until the stretch begins.
  if (!isAttacking) {
    if (right) right->SetArmBonesToAnim();
    if (left) left->SetArmBonesToAnim();
    return;
  }
  const bool rightPunches = isRight == 1;
  PlayerArm* punching = rightPunches ? right : left;
  PlayerArm* resting = rightPunches ? left : right;
  if (punching) punching->SetArmPosition(targetPos, punchVolume, ProgressOf(rightPunches));
  if (resting) resting->SetArmBonesToAnim();
}

// --- area damage for the skills ---

bool PlayerAttackHandler::Attack(glm::vec3 startPos, glm::vec3 endPos, float radius, float damage,
                                 std::span<const AttackSideEffect> effects) {
  if (!InGameUI::IsStageActive()) return false;
  const int found =
      engine::Physics().OverlapCapsule(startPos, endPos, radius, buffer, damageableLayer);
  for (int i = 0; i < found; ++i) {
    IDamageable* hit = buffer[static_cast<size_t>(i)]->GetComponentInParent<IDamageable>();
    if (hit) GiveDamage(*hit, damage, startPos, effects);
  }
  // Counts colliders, not damage dealt: the answer is true even if the found colliders had no
  // damageable or their owners were already dead.
  return found > 0;
}

bool PlayerAttackHandler::Attack(glm::vec3 pos, glm::vec3 halfSize, glm::quat rotation,
                                 float damage, std::span<const AttackSideEffect> effects) {
  if (!InGameUI::IsStageActive()) return false;
  const int found = engine::Physics().OverlapBox(pos, halfSize, rotation, buffer, damageableLayer);
  for (int i = 0; i < found; ++i) {
    IDamageable* hit = buffer[static_cast<size_t>(i)]->GetComponentInParent<IDamageable>();
    // The box centre serves as the origin of the damage, as the sphere's centre does below; the
    // capsule passes its start point.
    if (hit) GiveDamage(*hit, damage, pos, effects);
  }
  return found > 0;
}

bool PlayerAttackHandler::Attack(glm::vec3 pos, float range, float damage,
                                 std::span<const AttackSideEffect> effects) {
  if (!InGameUI::IsStageActive()) return false;
  const int found = engine::Physics().OverlapSphere(pos, range, buffer, damageableLayer);
  for (int i = 0; i < found; ++i) {
    IDamageable* hit = buffer[static_cast<size_t>(i)]->GetComponentInParent<IDamageable>();
    if (hit) GiveDamage(*hit, damage, pos, effects);
  }
  return found > 0;
}

void PlayerAttackHandler::GiveDamage(IDamageable& damageable, float damage, glm::vec3 pos,
                                     std::span<const AttackSideEffect> effects) {
  // Checked again for each unit because an earlier hit of the same area attack can end the stage;
  // the remaining units are then spared.
  if (!InGameUI::IsStageActive() || damageable.IsDead()) return;
  damageable.TakeDamage(damage, pos);
  const glm::vec3 textAt = damageable.HitPos().position() + kAreaMessageOffset;
  for (const AttackSideEffect& side : effects) {
    // The fields are read per effect: Knockback takes `multiplier` as its force, while Freeze uses
    // duration, multiplier and damage together. Effects are applied in list order, even if the
    // damage above was fatal.
    switch (side.effect) {
      case AttackEffects::None:
        break;
      case AttackEffects::Stun:
        damageable.GetStunned(side.duration);
        ShowFloatingText(MessageManager::Stunned, textAt, kStunnedColor);
        break;
      case AttackEffects::Freeze:
        damageable.Freeze(side.duration, side.multiplier, side.damage);
        break;
      case AttackEffects::Knockback:
        damageable.GetKnockback(side.direction, side.multiplier);
        break;
      case AttackEffects::Burn:
        damageable.Burn(side.duration, side.damage);
        break;
      default:
        // By now the damage and any earlier effects have been applied. The exception also ends the
        // calling Attack loop, so later units are not hit.
        throw std::out_of_range("effect " + std::to_string(static_cast<int>(side.effect)) +
                                " is not an attack effect");
    }
  }
  ShowFloatingText(MessageManager::DamageMessage(damage), textAt, kWhite);
}

int PlayerAttackHandler::GetPossibleTargets(glm::vec3 pos, float range,
                                            std::span<IDamageable*> targets) {
  const int found = engine::Physics().OverlapSphere(pos, range, buffer, damageableLayer);
  int filled = 0;
  // Stops when the caller's span is full, and an empty span gives 0. Colliders without a
  // damageable use up no slot, and entries past the returned count are left untouched. Neither the
  // stage state nor IsDead is checked here.
  for (int i = 0; i < found && static_cast<size_t>(filled) < targets.size(); ++i) {
    IDamageable* target = buffer[static_cast<size_t>(i)]->GetComponentInParent<IDamageable>();
    if (target) targets[static_cast<size_t>(filled++)] = target;
  }
  return filled;
}

std::optional<engine::CastHit> PlayerAttackHandler::GetHit(glm::vec3 pos, glm::vec3 dir,
                                                           float range, float radius) {
  // Normalizing a zero vector would divide by zero. A direction of (0, 0, 4) becomes (0, 0, 1), so
  // `range` is a distance whatever the length of `dir`.
  if (glm::length(dir) <= 0.0f) return std::nullopt;
  return engine::Physics().SphereCast(pos, radius, glm::normalize(dir), range, damageableLayer);
}

std::optional<engine::CastHit> PlayerAttackHandler::GetHit(glm::vec3 pos, glm::vec3 dir,
                                                           float range) {
  if (glm::length(dir) <= 0.0f) return std::nullopt;
  return engine::Physics().Raycast(pos, glm::normalize(dir), range, damageableLayer);
}
