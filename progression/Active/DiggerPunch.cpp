/*
 * Sends a projectile along the ground in a straight line, toward the target's position at launch
 * or in a random direction, striking around itself at intervals until its life time is over.
 * Launch sizes, places and turns it, then hands it to TravelEnum, which runs on the skill manager.
 */
#include "progression/Active/DiggerPunch.h"

#include "progression/Active/SkillStrikes.h"

namespace Skills {

using namespace ActiveSupport;

void DiggerPunch::Launch(SkillProjectile& projectile, IDamageable* target, glm::vec3 from) {
  projectile.SetScale(CurrentLevel().damageRadius);
  engine::Transform& body = projectile.transform();
  body.SetPosition({from.x, 0.0f, from.z});
  const glm::vec3 heading =
      target ? target->HitPos().position() - body.position() : RandomGroundDirection();
  body.SetRotation(Facing(heading, body.rotation()));
  StartOnManager(TravelEnum(&projectile));
}

engine::Routine DiggerPunch::TravelEnum(engine::Ref<SkillProjectile> projectile) {
  if (!projectile) co_return;
  engine::Transform& body = projectile->transform();
  // Only the heading about the vertical axis is kept: the fist runs along the ground.
  body.SetRotation(FacingOnGround(body.forward(), glm::quat(1, 0, 0, 0)));
  projectile->OnFired();
  float t = 0;
  double lastPulse = 0;
  while (t < CurrentLevel().lifeTime) {
    const float dt = FrameTime();
    t += dt;
    body.SetPosition(body.position() + body.forward() * CurrentLevel().speed * dt);
    co_await engine::NextFrame{};
    // The projectile may have been destroyed during the wait, and `body` refers into it.
    if (!projectile) co_return;
    const auto& row = CurrentLevel();
    // Since lastPulse starts at 0, the first strike usually comes at once: at game time 30 with a
    // delay of 0.5, 30 > 0 + 0.5 holds.
    if (GameTime() > lastPulse + row.damageImpulseDelay) {
      lastPulse = GameTime();
      AttackSideEffect knockback{};
      knockback.multiplier = row.knockbackForce;
      knockback.direction = body.forward();
      knockback.effect = AttackEffects::Knockback;
      Strikes::Attack(Name(), body.position(), row.damageRadius, row.Damage(), {&knockback, 1});
    }
  }
  projectile->OnExplosion();
}

}  // namespace Skills
