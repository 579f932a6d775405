/*
 * Keeps a fixed-length list of the enemies closest to a point by inserting each into sorted order.
 * Select clears the list, fills it from one search and returns the search count, which the caller
 * hands back to TargetOf.
 */
#include "progression/Active/NearestEnemies.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "progression/Active/SkillStrikes.h"

namespace Skills {

namespace {

float GroundDistanceSquared(IDamageable& enemy, glm::vec3 from) {
  const glm::vec3 at = enemy.HitPos().position();
  const float dx = at.x - from.x;
  const float dz = at.z - from.z;
  return dx * dx + dz * dz;
}

}  // namespace

void NearestEnemies::Clear() {
  std::fill(nearest_.begin(), nearest_.end(), nullptr);
}

void NearestEnemies::Insert(IDamageable* enemy, glm::vec3 from) {
  if (!enemy) return;
  const float distance = GroundDistanceSquared(*enemy, from);
  for (std::size_t i = 0; i < nearest_.size(); ++i) {
    if (!nearest_[i]) {
      nearest_[i] = enemy;
      return;
    }
    if (GroundDistanceSquared(*nearest_[i], from) > distance) {
      // Moves the entries from i on one slot back and drops the last: kept squared distances 1, 4,
      // 9 with a new 2 become 1, 2, 4.
      std::move_backward(nearest_.begin() + static_cast<std::ptrdiff_t>(i), nearest_.end() - 1,
                         nearest_.end());
      nearest_[i] = enemy;
      return;
    }
  }
}

int NearestEnemies::Select(glm::vec3 from, float range) {
  Clear();
  const int found = Strikes::FindTargets(from, range, search_);
  for (int i = 0; i < found; ++i) Insert(search_[static_cast<std::size_t>(i)], from);
  return found;
}

IDamageable* NearestEnemies::TargetOf(int projectile, int found) const {
  if (projectile < 0 || projectile >= found) return nullptr;
  const auto index = static_cast<std::size_t>(projectile);
  // The search can find more enemies than the list holds, so an index below found may still lie
  // past its end.
  return index < nearest_.size() ? nearest_[index] : nullptr;
}

}  // namespace Skills
