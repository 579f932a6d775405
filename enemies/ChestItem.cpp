/*
 * Draws the amount before making the pickup, so a failed instantiation still uses up one random
 * number.
 */
#include "enemies/ChestItem.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "progression/Currency3D.h"

namespace Enemy {

void ChestItem::Spawn(const glm::vec3& pos) const {
  const float drawnAmount = engine::Random::Range(minAmount, maxAmount);
  Currency3D* pickup = item.Instantiate();
  if (!pickup) return;
  pickup->transform().SetPosition(pos);
  pickup->amount = drawnAmount;
}

}  // namespace Enemy
