#pragma once
// The nearest-enemies selection of the straight and digger punches: a list as long as the
// largest volley, filled from one search around the attack position, nearest first (squared
// ground-plane distance of each enemy's hit point). An enemy goes before the first kept one
// that is strictly farther, so equal distances keep the earlier-found enemy first; one farther
// than all kept ones of a full list is not kept.
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "player/IDamageable.h"

namespace Skills {

class NearestEnemies {
 public:
  static constexpr int kSearchSize = 100;

  explicit NearestEnemies(std::size_t length = 0) : nearest_(length, nullptr) {}

  void Clear();
  void Insert(IDamageable* enemy, glm::vec3 from);
  // Clears, searches up to kSearchSize enemies within `range` of `from` and keeps the nearest;
  // answers how many were found.
  int Select(glm::vec3 from, float range);

  // Projectile i's target: entry i while i is below the number found, else none.
  IDamageable* TargetOf(int projectile, int found) const;
  std::span<IDamageable* const> entries() const { return nearest_; }

 private:
  std::vector<IDamageable*> nearest_;
  std::array<IDamageable*, kSearchSize> search_{};
};

}  // namespace Skills
