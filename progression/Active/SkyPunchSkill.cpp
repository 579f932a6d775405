/*
 * Drops fists on chosen ground points and strikes there after a short delay. VolleyEnum picks the
 * points and starts one DropEnum for each, so the drops of a volley overlap and the cooldown runs
 * without waiting for them.
 */
#include "progression/Active/SkyPunchSkill.h"

#include <array>

#include "engine/core/Random.h"
#include "progression/Active/SkillStrikes.h"
#include "stage/CameraHandler.h"

namespace Skills {

using namespace ActiveSupport;

void SkyPunchSkill::BeginRun() {
  skyPunchPool = Tarn::Helpers::Pool<SkillProjectile>(skyPunchTemplate);
}

void SkyPunchSkill::EndRun() {
  skyPunchPool.Dispose();
}

engine::Routine SkyPunchSkill::VolleyEnum() {
  std::array<IDamageable*, kSearchSize> found{};
  while (true) {
    const auto& row = CurrentLevel();
    for (int drop = 0; drop < row.bombCount; ++drop) {
      // Position and search are renewed for each drop, and the picks are independent, so one enemy
      // can draw several fists.
      const glm::vec3 from = AttackPos();
      const int count = Strikes::FindTargets(from, row.spawnRadius, found);
      glm::vec3 point;
      if (count > 0) {
        const int pick = engine::Random::Range(0, count);
        point = found[static_cast<std::size_t>(pick)]->HitPos().position();
        point.y = 0.0f;
      } else {
        const glm::vec2 around = engine::Random::insideUnitCircle() * row.spawnRadius;
        point = from + glm::vec3(around.x, 0.0f, around.y);
      }
      StartOnManager(DropEnum(point));
    }
    co_await engine::WaitSeconds{CurrentLevel().CoolDown()};
  }
}

engine::Routine SkyPunchSkill::DropEnum(glm::vec3 point) {
  engine::Ref<SkillProjectile> fist = skyPunchPool.GetAvailableObject();
  // With no fist available the drop ends here, without shake or damage.
  if (!fist) co_return;
  fist->transform().SetPosition(point);
  fist->OnFired();
  co_await engine::WaitSeconds{kStrikeDelay};
  if (CameraHandler* camera = CameraHandler::instance) {
    camera->Shake(kShakeDuration, kShakeAmplitude, kShakeFrequency);
  }
  // The fist may be gone after the wait; the strike uses the stored point and goes ahead without
  // it.
  if (fist) fist->OnExplosion();
  // The row is read after the wait, so the strike uses the level in force when it lands.
  const auto& row = CurrentLevel();
  Strikes::Attack(Name(), point, row.damageRadius, row.Damage());
}

}  // namespace Skills
