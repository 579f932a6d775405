/*
 * Places a glove at its launch point and flies it as a routine, one step a frame, until it touches
 * an enemy or its time runs out. Launch hands the glove to FlightEnum, which turns it once, moves
 * it along that heading and settles the damage at the end. The heading is not corrected in flight,
 * so an enemy that moves is not followed.
 */
#include "progression/Active/StraightProjectilePunches.h"

#include <array>

#include "progression/Active/SkillStrikes.h"
#include "progression/SkillsHandler.h"

namespace Skills {

using namespace ActiveSupport;

void StraightProjectilePunches::Launch(SkillProjectile& projectile, IDamageable* target,
                                       glm::vec3 from) {
  projectile.transform().SetPosition({from.x, kLaunchHeight, from.z});
  StartOnManager(FlightEnum(&projectile, SkillTarget(target)));
}

engine::Routine StraightProjectilePunches::FlightEnum(engine::Ref<SkillProjectile> projectile,
                                                      SkillTarget target) {
  if (!projectile) co_return;
  engine::Transform& body = projectile->transform();
  const glm::vec3 start = body.position();
  if (IDamageable* aim = target.Get()) {
    body.SetRotation(FacingOnGround(aim->HitPos().position() - start, body.rotation()));
  } else {
    // No target: straight on along the heading it already has.
    const glm::vec3 ahead = start + body.forward() * CurrentLevel().checkRange;
    body.SetRotation(FacingOnGround(ahead - start, body.rotation()));
  }
  projectile->OnFired();
  std::array<IDamageable*, 2> hits{};
  float t = 0;
  while (t < CurrentLevel().lifeTime) {
    const float dt = FrameTime();
    t += dt;
    body.SetPosition(body.position() + body.forward() * CurrentLevel().speed * dt);
    if (Strikes::FindTargets(body.position(), kHitRadius, hits) > 0) {
      // Whoever is touched replaces the enemy aimed at, so a flight hurts one enemy at the end.
      target = SkillTarget(hits[0]);
      break;
    }
    co_await engine::NextFrame{};
    // The glove may be gone after the wait, and `body` refers into it.
    if (!projectile) co_return;
  }
  if (IDamageable* hit = target.Living()) {
    Strikes::GiveDamage(Name(), *hit, CurrentLevel().Damage(), body.position());
  }
  projectile->OnExplosion();
}

}  // namespace Skills
