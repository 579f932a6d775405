/*
 * Chooses a random landing point for a freeze grenade that has no enemy, and on landing freezes
 * the enemies in its area and ends the explosion in the same step.
 */
#include "progression/Active/FreezeGrenade.h"

#include "engine/core/Random.h"

namespace Skills {

glm::vec3 FreezeGrenade::FallbackPoint(glm::vec3 from, const FreezeGrenadeLevel& row) const {
  // The vector is not normalised, so points fall inside the disc: (0.5, 0) with checkRange 4 lands
  // 2 units away.
  const glm::vec2 inDisc = engine::Random::insideUnitCircle() * row.checkRange;
  return from + glm::vec3(inDisc.x, 0.0f, inDisc.y);
}

engine::Routine FreezeGrenade::LandedEnum(engine::Ref<SkillProjectile> grenade) {
  if (!grenade) co_return;
  const auto& row = CurrentLevel();
  std::array<IDamageable*, kFreezeLimit> found{};
  const int count = Strikes::FindTargets(grenade->transform().position(), row.freezeArea, found);
  for (int i = 0; i < count; ++i) {
    found[static_cast<std::size_t>(i)]->Freeze(row.freezeTime, row.freezeMultiplier, row.Damage());
  }
  grenade->OnExplosionEnd();
}

}  // namespace Skills
