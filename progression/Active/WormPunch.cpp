/*
 * Launches pooled worms in a repeating cycle of attack delay, volley and cooldown. BeginRun has to
 * build the pool before VolleyEnum draws on it. Each worm gets its own WormEnum, so the volley
 * does not wait for its worms to finish.
 */
#include "progression/Active/WormPunch.h"

#include <cmath>

#include "progression/Active/SkillStrikes.h"

namespace Skills {

using namespace ActiveSupport;

void WormPunch::BeginRun() {
  projectilePool = Tarn::Helpers::Pool<SkillProjectile>(wormTemplate);
}

void WormPunch::EndRun() {
  projectilePool.Dispose();
}

glm::vec3 WormPunch::WormPosition(const WormPunchLevel& row, glm::vec3 start, glm::vec3 direction,
                                  float t) {
  // Computed from the start point each time, so no error adds up over frames. With speed 4,
  // amplitude 0.5, sinSpeed 3.14 and t 0.5 the worm is 2 along `direction` and 0.5 along x.
  return start + direction * row.speed * t +
         glm::vec3(1.0f, 0.0f, 0.0f) * row.sinAmplitude * std::sin(t * row.sinSpeed);
}

engine::Routine WormPunch::VolleyEnum() {
  while (true) {
    co_await engine::WaitSeconds{AttackDelay()};
    const auto& row = CurrentLevel();
    for (int i = 0; i < row.count; ++i) {
      SkillProjectile* worm = projectilePool.GetAvailableObject();
      // Getting no worm ends this volley early; the cooldown still follows.
      if (!worm) break;
      worm->SetScale(row.damageRadius);
      StartOnManager(WormEnum(worm));
    }
    co_await engine::WaitSeconds{CurrentLevel().CoolDown()};
  }
}

engine::Routine WormPunch::WormEnum(engine::Ref<SkillProjectile> worm) {
  if (!worm) co_return;
  engine::Transform& body = worm->transform();
  const glm::vec3 start = FirePos();
  body.SetPosition(start);
  body.SetRotation(Facing(RandomGroundDirection(), body.rotation()));
  const glm::vec3 direction = body.forward();
  worm->OnFired();
  float t = 0;
  double lastPulse = 0;
  while (true) {
    const auto& row = CurrentLevel();
    if (t >= row.lifeTime) {
      worm->OnExplosion();
      co_return;
    }
    t += FrameTime();
    body.SetPosition(WormPosition(row, start, direction, t));
    // `lastPulse` starts at 0, so a worm launched once game time is past the delay pulses in its
    // first frame.
    if (GameTime() > lastPulse + row.damageImpulseDelay) {
      lastPulse = GameTime();
      Strikes::Attack(Name(), body.position(), row.damageRadius, row.damage);
    }
    co_await engine::NextFrame{};
    if (!worm) co_return;
  }
}

}  // namespace Skills
