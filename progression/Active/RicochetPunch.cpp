/*
 * Throws volleys of stunning punches and lets each one bounce on through linked projectiles.
 * VolleyEnum places and turns the punches, then starts one PunchEnum routine for each, so punches
 * fly independently of the volley timer. PunchEnum runs the flight, the first hit and then the
 * bounces in sequence, taking bounce projectiles from a second pool. All these routines share
 * damageds, which decides who may still be a bounce target.
 */
#include "progression/Active/RicochetPunch.h"

#include <algorithm>

#include "progression/Active/SkillStrikes.h"
#include "progression/Active/SkillTarget.h"

namespace Skills {

using namespace ActiveSupport;

void RicochetPunch::BeginRun() {
  punchPool = Tarn::Helpers::Pool<SkillProjectile>(punchTemplate);
  ricochetPool = Tarn::Helpers::Pool<SkillProjectile>(ricochetTemplate);
  damageds.clear();
}

void RicochetPunch::EndRun() {
  punchPool.Dispose();
  ricochetPool.Dispose();
  damageds.clear();
}

AttackSideEffect RicochetPunch::Stun() const {
  AttackSideEffect stun{};
  stun.duration = CurrentLevel().stunDuration;
  stun.effect = AttackEffects::Stun;
  return stun;
}

engine::Routine RicochetPunch::VolleyEnum() {
  std::array<IDamageable*, kSearchSize> found{};
  while (true) {
    const auto& row = CurrentLevel();
    const glm::vec3 from = AttackPos();
    const int count = Strikes::FindTargets(from, row.projectileRange, found);
    for (int i = 0; i < row.projectileCount; ++i) {
      SkillProjectile* punch = punchPool.GetAvailableObject();
      if (!punch) break;
      engine::Transform& body = punch->transform();
      // The position is set first because the heading is measured from it and PunchEnum starts its
      // flight there.
      body.SetPosition({from.x, kLaunchHeight, from.z});
      const glm::vec3 heading =
          i < count ? found[static_cast<std::size_t>(i)]->transform().position() - body.position()
                    : RandomGroundDirection();
      body.SetRotation(Facing(heading, body.rotation()));
      StartOnManager(PunchEnum(punch));
    }
    co_await engine::WaitSeconds{CurrentLevel().CoolDown()};
  }
}

engine::Routine RicochetPunch::PunchEnum(engine::Ref<SkillProjectile> punch) {
  if (!punch) co_return;
  punch->OnFired();
  // The clear comes before the flight, so the enemy this punch hits first is on record when its
  // own bounces are chosen.
  damageds.clear();
  std::array<IDamageable*, kSearchSize> found{};
  engine::Transform& body = punch->transform();
  float t = 0;
  while (t < CurrentLevel().projectileLifeTime) {
    const float dt = FrameTime();
    t += dt;
    body.SetPosition(body.position() + body.forward() * CurrentLevel().projectileSpeed * dt);
    // Only the first enemy of the search is hit, even when several are in range, and the hit ends
    // the flight.
    if (Strikes::FindTargets(body.position(), CurrentLevel().damageRange, found) > 0) {
      damageds.insert(found[0]);
      const AttackSideEffect stun = Stun();
      Strikes::GiveDamage(Name(), *found[0], CurrentLevel().Damage(), body.position(), {&stun, 1});
      break;
    }
    co_await engine::NextFrame{};
    // The punch can be destroyed while the routine waits, so the reference is checked before body
    // is used again.
    if (!punch) co_return;
  }
  punch->OnExplosion();

  // Bounces, every one searched around the point where the punch ended.
  const glm::vec3 ended = body.position();
  // Only the search centre stays at ended; each later link flies from where the previous one
  // arrived.
  glm::vec3 bounceStart = ended;
  for (int bounce = 0; bounce < CurrentLevel().ricochetCount; ++bounce) {
    const int count = Strikes::FindTargets(ended, CurrentLevel().ricochetRange, found);
    if (count == 0) co_return;
    const auto first =
        std::find_if(found.begin(), found.begin() + count,
                     [this](IDamageable* enemy) { return !damageds.contains(enemy); });
    if (first == found.begin() + count) co_return;
    // The link flies over several frames, in which the unit may die and be reused, so the target
    // is held with its ID instead of as a bare pointer.
    const SkillTarget target(*first);
    engine::Ref<SkillProjectile> link = ricochetPool.GetAvailableObject();
    if (!link) co_return;
    engine::Transform& linkBody = link->transform();
    linkBody.SetPosition(ended);
    linkBody.SetRotation(Facing((*first)->transform().position() - ended, linkBody.rotation()));
    link->OnFired();
    glm::vec3 aim = (*first)->transform().position();
    float u = 0;
    while (true) {
      u += FrameTime() * CurrentLevel().ricochetSpeed;
      // When the target is gone, aim keeps its last known position and the link still finishes its
      // flight there.
      if (IDamageable* alive = target.Get()) aim = alive->transform().position();
      // u is a share of the way, not a distance: a ricochetSpeed of 4 takes about 0.25 s however
      // far the enemy is.
      linkBody.SetPosition(glm::mix(bounceStart, aim, std::clamp(u, 0.0f, 1.0f)));
      co_await engine::NextFrame{};
      if (!link) co_return;
      if (u >= 1.0f) break;
    }
    bounceStart = linkBody.position();
    // A target lost on the way takes no damage and is not recorded, but the link still explodes
    // and the next bounce follows.
    if (IDamageable* hit = target.Get()) {
      damageds.insert(hit);
      const AttackSideEffect stun = Stun();
      Strikes::GiveDamage(Name(), *hit, CurrentLevel().Damage(), linkBody.position(), {&stun, 1});
    }
    link->OnExplosion();
  }
}

}  // namespace Skills
