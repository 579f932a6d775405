/*
 * Drives two small motions from per-frame hooks: the sky fist's fall and the switching of the fire
 * bomb's ground patch.
 */
#include "content/progression/SkillMotions.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace content {

void FallingFist::OnEnabled() {
  elapsed_ = 0.0f;
  transform().SetLocalPosition({0.0f, height, 0.0f});
}

void FallingFist::OnFrame() {
  elapsed_ += engine::Time().deltaTime();
  // Zero or negative seconds land at once, without a division by zero. Half way, height 7 gives 7
  // * (1 - 0.25) = 5.25.
  const float t = seconds > 0.0f ? std::min(elapsed_ / seconds, 1.0f) : 1.0f;
  // Accelerating, as a falling thing does.
  transform().SetLocalPosition({0.0f, height * (1.0f - t * t), 0.0f});
}

void LandingPatch::OnLateFrame() {
  if (!projectile || !patch) return;
  const bool burning = projectile->isAvailable && !projectile->isExplosionEnded;
  if (patch->activeSelf() != burning) patch->SetActive(burning);
}

}  // namespace content
