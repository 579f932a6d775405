/*
 * Runs the boss's lobbed attack on a set of markers and projectiles that is built once and reused.
 * PreAttack picks the landing points in random mode, and OnAttack starts AttackEnum, which winds
 * up and then starts one ProjectileEnum per shot. Each shot raises attackCount when it begins and
 * lowers it when it ends; AttackEnum waits for zero before it clears isAttacking, the flag the
 * boss's attack loop waits on. PreAttack must come before OnAttack, since the shots read their
 * slots and poses from it.
 */
#include "enemies/Boss/AreaAttack.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "enemies/Boss/BossBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "player/MovementHandler.h"
#include "player/PlayerBehaviour.h"
#include "player/PlayerPosition.h"
#include "stage/CameraHandler.h"

namespace Enemy::Boss::Attacks {
const EnemyGroupers::Shapes::Circle* AreaAttack::DamageCircle() const {
  return dynamic_cast<const EnemyGroupers::Shapes::Circle*>(shapeValues.get());
}

void AreaAttack::PreAttack(BossBehaviour& owner, const EnemyGroupers::Shapes::Shape& /*pos*/) {
  boss = &owner;
  // With a wrong shape nothing is built here and OnAttack starts no routine, so isAttacking stays
  // false and the boss's loop simply moves on.
  if (!DamageCircle()) {
    engine::Log::Error("boss \"" + owner.sceneObject().name() +
                       "\": its area attack's shape is not a Circle");
    return;
  }
  // Only the first attack builds the instances. Later ones reuse them, so they must not be
  // destroyed between attacks.
  if (indicatorInstances.empty() && projectileInstances.empty()) MakeInstances(owner);
  lookPos = glm::vec3(0.0f);
  // Aimed shots take the player's position at launch, so poses and lookPos are not needed in that
  // mode.
  if (aimToPlayer) return;
  const int shots = std::max(count, 0);
  poses.assign(static_cast<size_t>(shots), glm::vec3(0.0f));
  for (int i = 0; i < shots; ++i) {
    poses[i] = owner.GetRandomPos();
    lookPos += poses[i];
    if (i < static_cast<int>(indicatorInstances.size()) && indicatorInstances[i]) {
      indicatorInstances[i]->transform().SetPosition(poses[i]);
      indicatorInstances[i]->SetActive(true);
    }
  }
  // The boss faces the average of the landing points during the wind-up: points at x 2, 4 and 9
  // give 15 / 3 = 5. The test avoids dividing by zero when count is 0.
  if (shots > 0) lookPos /= static_cast<float>(shots);
}

void AreaAttack::MakeInstances(BossBehaviour& owner) {
  const float radius = DamageCircle()->radius;
  const int shots = std::max(count, 0);
  engine::Transform* parent = &owner.sceneObject().transform();
  for (int i = 0; i < shots; ++i) {
    engine::Ref<engine::SceneObject> marker;
    if (indicator) {
      marker = &indicator.Instantiate(parent);
      marker->SetActive(false);
      marker->transform().SetLocalScale(glm::vec3(radius));
    }
    // Pushed even when null, so that slot i of both lists belongs to shot i. ProjectileEnum relies
    // on that and checks each slot for null.
    indicatorInstances.push_back(marker);

    engine::Ref<Skills::SkillProjectile> projectile = particle.Instantiate(parent);
    if (projectile) {
      projectile->SetScale(radius);
      projectile->transform().SetPosition(kParkedPosition);
    }
    projectileInstances.push_back(projectile);
  }
}

float AreaAttack::OnAttack(BossBehaviour& owner, const EnemyGroupers::Shapes::Shape& /*pos*/) {
  boss = &owner;
  if (!DamageCircle()) return 0.0f;
  // The handle is kept so that Interrupt can stop the wind-up as well as the shots.
  routines_.push_back(owner.StartRoutine(AttackEnum()));
  // Flight progress runs from 0 to 1 at particleSpeed per second, so a speed of 2 means half a
  // second in the air whatever the distance.
  const float flight = particleSpeed > 0.0f ? 1.0f / particleSpeed : 0.0f;
  return delay + flight + damageDuration +
         (aimToPlayer ? static_cast<float>(count) * delayBetweenAttacks : kRipplePause);
}

void AreaAttack::TurnBody(glm::vec3 towards) {
  if (!boss) return;
  engine::Transform& body = boss->Body();
  glm::vec3 heading = towards - body.position();
  // Dropping the height keeps the body upright. A heading of almost no length has no direction to
  // look along, so the body then keeps its rotation.
  heading.y = 0.0f;
  if (glm::length(heading) <= 0.00001f) return;
  // Each call closes a fifth of the remaining angle: 90 degrees off becomes 72, then 57.6. It
  // therefore has to be called every frame to finish a turn.
  body.SetRotation(glm::slerp(body.rotation(), engine::LookRotation(heading), kTurnBlend));
}

engine::Routine AreaAttack::AttackEnum() {
  isAttacking = true;
  float t = 0.0f;
  while (t < delay) {
    t += engine::Time().deltaTime();
    TurnBody(aimToPlayer ? CurrentPlayerPosition() : lookPos);
    co_await engine::NextFrame{};
  }
  if (!boss) co_return;
  boss->SetAttack(1);
  const int shots = std::max(count, 0);
  if (!aimToPlayer) {
    co_await engine::WaitSeconds{kRipplePause};
    if (!boss) co_return;
    for (int i = 0; i < shots && i < static_cast<int>(poses.size()); ++i) {
      // The delay grows with the index: shot 0 leaves at once, shot 3 after 0.15 to 0.45 seconds.
      // Each shot draws its own factor, so neighbours can swap order.
      const float startDelay =
          engine::Random::Range(kRippleMin, kRippleMax) * static_cast<float>(i);
      routines_.push_back(boss->StartRoutine(ProjectileEnum(i, poses[i], startDelay)));
    }
  } else {
    for (int i = 0; i < shots; ++i) {
      if (!boss) co_return;
      routines_.push_back(
          boss->StartRoutine(ProjectileEnum(i, CurrentPlayerPosition(), kAimedLaunchDelay)));
      for (t = 0.0f; t < delayBetweenAttacks;) {
        t += engine::Time().deltaTime();
        TurnBody(CurrentPlayerPosition());
        co_await engine::NextFrame{};
      }
      if (boss) boss->SetAttack(1);
    }
  }
  co_await engine::WaitWhile{[this] { return attackCount > 0; }};
  isAttacking = false;
  // Drops finished handles so the list does not grow with every attack.
  std::erase_if(routines_, [](const engine::RoutineHandle& handle) { return !handle.IsRunning(); });
}

engine::Routine AreaAttack::ProjectileEnum(int index, glm::vec3 target, float startDelay) {
  ++attackCount;
  const size_t slot = static_cast<size_t>(index);
  engine::Ref<engine::SceneObject> marker =
      slot < indicatorInstances.size() ? indicatorInstances[slot] : nullptr;
  // Random mode has already placed and shown its markers in PreAttack. Here the target is the
  // player's position when the shot was started, and it no longer follows the player.
  if (aimToPlayer && marker) {
    marker->transform().SetPosition(target);
    marker->SetActive(true);
  }
  if (startDelay > 0.0f) co_await engine::WaitSeconds{startDelay};

  engine::Ref<Skills::SkillProjectile> projectile =
      slot < projectileInstances.size() ? projectileInstances[slot] : nullptr;
  const glm::vec3 start = boss ? boss->FirePosition() : target;
  if (projectile) {
    projectile->sceneObject().SetActive(true);
    projectile->transform().SetPosition(start);
    projectile->OnFired();
  }
  float t = 0.0f;
  do {
    t += engine::Time().deltaTime() * particleSpeed;
    // A straight line from start to target plus the curve's height. The clamp keeps the last step,
    // where t can pass 1, from overshooting the target.
    const glm::vec3 position = start + (target - start) * std::clamp(t, 0.0f, 1.0f) +
                               glm::vec3(0.0f, 1.0f, 0.0f) * flyCurve.Evaluate(t);
    if (projectile) projectile->transform().SetPosition(position);
    co_await engine::NextFrame{};
  } while (t < 1.0f);

  if (marker) marker->SetActive(false);
  if (projectile) projectile->OnExplosion();
  t = 0.0f;
  // Starting from 0 lets the first impulse land on the first pass once the game clock is beyond
  // damageImpulseDelay; later ones keep that spacing. The loop tests its duration at the end, so
  // even a zero damageDuration gets one pass.
  double last = 0.0;
  do {
    t += engine::Time().deltaTime();
    const double now = engine::Time().time();
    if (now > last + damageImpulseDelay) {
      if (boss && DamageCircle()) boss->Attack(target, *DamageCircle(), damage);
      last = now;
    }
    co_await engine::NextFrame{};
  } while (t < damageDuration);

  if (projectile) projectile->OnExplosionEnd();
  if (CameraHandler::instance) {
    CameraHandler::instance->Shake(kShakeSeconds, kShakeAmplitude, kShakeFrequency);
  }
  --attackCount;
}

void AreaAttack::Interrupt() {
  // A dead boss's shots neither land nor shake the camera, and its markers go with it.
  for (engine::RoutineHandle& handle : routines_) handle.Stop();
  // Stopped shots never reach their own clean-up, so the counter, projectiles, markers and flag
  // are reset by hand below.
  routines_.clear();
  attackCount = 0;
  for (const auto& projectile : projectileInstances) {
    if (projectile) projectile->sceneObject().SetActive(false);
  }
  for (const auto& marker : indicatorInstances) {
    if (marker) marker->SetActive(false);
  }
  isAttacking = false;
}

}  // namespace Enemy::Boss::Attacks
