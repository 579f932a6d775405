/*
 * Makes the boss dash across its arena count times, each dash announced by a marker that grows
 * along its path. PreAttack creates the marker, OnAttack starts ChargeEnum, and each round there
 * picks a target, winds up, dashes and hides the marker again. The boss's attack loop waits until
 * isAttacking is cleared, which ChargeEnum does after the last dash and Interrupt does when the
 * boss dies.
 */
#include "enemies/Boss/ChargeAttack.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "enemies/Boss/BossBehaviour.h"
#include "enemies/Shapes/Circle.h"
#include "engine/core/Engine.h"
#include "player/MovementHandler.h"
#include "player/PlayerBehaviour.h"
#include "player/PlayerPosition.h"

namespace Enemy::Boss::Attacks {
namespace {

// Squared and without height, to match kMinTargetDistanceSquared.
float GroundDistanceSquared(glm::vec3 a, glm::vec3 b) {
  const glm::vec2 d(a.x - b.x, a.z - b.z);
  return glm::dot(d, d);
}

}  // namespace

void ChargeAttack::PreAttack(BossBehaviour& owner, const EnemyGroupers::Shapes::Shape& /*pos*/) {
  // Built once and kept hidden for later attacks. Without a template the charge still runs, only
  // unmarked.
  if (lastRectangleIndicator || !indicator) return;
  lastRectangleIndicator = &indicator.Instantiate(&owner.sceneObject().transform());
  lastRectangleIndicator->SetActive(false);
}

float ChargeAttack::OnAttack(BossBehaviour& owner, const EnemyGroupers::Shapes::Shape& /*pos*/) {
  boss = &owner;
  chargeRoutine = owner.StartRoutine(ChargeEnum());
  const float dash = chargeSpeed > 0.0f ? 1.0f / chargeSpeed : 0.0f;
  // For example, 3 random dashes with chargeDelay 1 and chargeSpeed 2 give 3 x (1 + 0.5) = 4.5
  // seconds.
  return static_cast<float>(count) * (chargeDelay + dash + (aimToPlayer ? kAimedHoldSeconds : 0));
}

// Draws arena points until one is far enough from the start for a real dash. The number of draws
// is limited, so bad luck ends with the farthest point seen instead of an endless loop.
glm::vec3 ChargeAttack::DrawTarget(glm::vec3 from) const {
  glm::vec3 farthest = from;
  // Below any real distance, so the first candidate is accepted as farthest even when it lies on
  // the start.
  float farthestDistance = -1.0f;
  for (int draw = 0; draw < kMaxTargetDraws && boss; ++draw) {
    const glm::vec3 candidate = boss->GetRandomPos();
    const float distance = GroundDistanceSquared(candidate, from);
    if (distance >= kMinTargetDistanceSquared) return candidate;
    if (distance > farthestDistance) {
      farthest = candidate;
      farthestDistance = distance;
    }
  }
  return farthest;
}

engine::Routine ChargeAttack::ChargeEnum() {
  isAttacking = true;
  for (int32_t dash = 0; dash < count; ++dash) {
    if (!boss) co_return;
    engine::Transform& body = boss->Body();
    float t = 0.0f;
    const glm::vec3 from = body.position();
    glm::vec3 centre = from;
    // A random target is fixed before the wind-up, so the marker shows the path the dash will
    // take. An aimed one is replaced each frame below.
    glm::vec3 target = aimToPlayer ? from : DrawTarget(from);

    if (lastRectangleIndicator) {
      lastRectangleIndicator->SetActive(true);
      engine::Transform& marker = lastRectangleIndicator->transform();
      marker.SetLocalPosition(glm::vec3(0.0f));
      marker.SetLocalScale(glm::vec3(0.0f));
      marker.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    while (t < chargeDelay) {
      t += engine::Time().deltaTime();
      if (aimToPlayer) target = CurrentPlayerPosition();
      // The marker's centre and length grow together, so its near end stays at the boss. With the
      // target 8 units away and k at 0.5, the centre is 2 units out and the length 4, covering 0
      // to 4.
      const float k = std::clamp(t, 0.0f, 1.0f);
      centre = from + ((from + target) / 2.0f - from) * k;
      glm::vec3 heading = target - from;
      heading.y = 0.0f;
      if (glm::length(heading) > 0.00001f) {
        body.SetRotation(glm::slerp(body.rotation(), engine::LookRotation(heading), kTurnBlend));
      }
      if (lastRectangleIndicator) {
        engine::Transform& marker = lastRectangleIndicator->transform();
        marker.SetPosition(centre);
        const float length = std::sqrt(GroundDistanceSquared(from, target)) * k;
        marker.SetLocalScale(glm::vec3(radius, kMarkerThickness, length));
        marker.SetRotation(body.rotation());
      }
      co_await engine::NextFrame{};
    }

    // Starting from the present time delays the first impulse by damageImpulseDelay; the aimed
    // hold counts towards it.
    double last = engine::Time().time();
    const EnemyGroupers::Shapes::Circle circle(radius);
    const glm::vec3 start = body.position();
    if (chargeFX) chargeFX->Play();
    boss->SetAttack(2);
    // The target no longer follows the player by now, so moving during the hold can avoid the
    // dash.
    if (aimToPlayer) co_await engine::WaitSeconds{kAimedHoldSeconds};

    t = 0.0f;
    while (t < 1.0f) {
      // t is the share of the path covered, so chargeSpeed 2 takes half a second for any distance.
      // The clamp below stops a step from 0.9 to 1.1 at the target.
      t += engine::Time().deltaTime() * chargeSpeed;
      body.SetPosition(start + (target - start) * std::clamp(t, 0.0f, 1.0f));
      const double now = engine::Time().time();
      if (now > last + damageImpulseDelay) {
        last = now;
        if (boss) boss->Attack(centre, circle, damage);
      }
      co_await engine::NextFrame{};
    }

    if (boss) boss->SetIdle();
    if (chargeFX) chargeFX->Stop();
    if (boss) boss->SetWalk(false);
    HideMarker();
  }
  isAttacking = false;
}

void ChargeAttack::HideMarker() {
  if (lastRectangleIndicator) lastRectangleIndicator->SetActive(false);
}

void ChargeAttack::Interrupt() {
  isAttacking = false;
  // A stopped routine never reaches its own ending, so the effect, the marker and the flag are put
  // right here.
  if (chargeFX) chargeFX->Stop();
  // Empty until the first OnAttack; until then no dash has shown the marker, so there is nothing
  // to hide.
  if (!chargeRoutine.IsEmpty()) {
    chargeRoutine.Stop();
    HideMarker();
  }
}

}  // namespace Enemy::Boss::Attacks
