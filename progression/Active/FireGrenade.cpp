#include "progression/Active/FireGrenade.h"

#include "engine/core/Random.h"

namespace Skills {

glm::vec3 FireGrenade::FallbackPoint(glm::vec3 from, const FireGrenadeLevel& row) const {
  glm::vec2 onCircle = engine::Random::insideUnitCircle();
  const float length = glm::length(onCircle);
  onCircle = length > 0.00001f ? onCircle / length : glm::vec2(0.0f);
  onCircle *= row.checkRange;
  return from + glm::vec3(onCircle.x, 0.0f, onCircle.y);
}

void FireGrenade::CheckLevels(std::string_view path) const {
  // A burn with no delay between pulses would pulse forever within one frame.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].damageImpulseDelay <= 0 && levels[i].burnDuration > 0) {
      ActiveSupport::RejectLevels(
          std::string(path) + "[" + std::to_string(i) + "].damageImpulseDelay",
          "must be more than 0 while the patch burns");
    }
  }
}

engine::Routine FireGrenade::LandedEnum(engine::Ref<SkillProjectile> grenade) {
  if (!grenade) co_return;
  // The pool may throw this grenade again while its patch still burns (it is free from its
  // explosion on): the patch stays where it landed, and only a grenade that has not been thrown
  // again since ends its explosion.
  const glm::vec3 patch = grenade->transform().position();
  float burned = 0;
  while (burned < CurrentLevel().burnDuration) {
    const auto& row = CurrentLevel();
    burned += row.damageImpulseDelay;
    Strikes::Attack(Name(), patch, row.burnArea, row.Damage());
    co_await engine::WaitSeconds{row.damageImpulseDelay};
  }
  if (grenade && grenade->isAvailable) grenade->OnExplosionEnd();
}

}  // namespace Skills
