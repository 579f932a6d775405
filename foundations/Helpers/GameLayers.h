#pragma once
// The physics layers every area of the game agrees on. A collider's layer is its scene object's
// layer; queries pass a mask of these.
#include <cstdint>

namespace GameLayers {

constexpr int kDefault = 0;
constexpr int kGround = 1;
constexpr int kPlayer = 2;
// Enemy units and the boss: what hurts the player on contact.
constexpr int kEnemy = 3;
// Chests: damageable but harmless.
constexpr int kChest = 4;
constexpr int kPickup = 5;
constexpr int kObstacle = 6;
constexpr int kProjectile = 7;

constexpr uint32_t Mask(int layer) {
  return 1u << layer;
}

// What punches and area attacks hit.
constexpr uint32_t kDamageableMask = Mask(kEnemy) | Mask(kChest);
constexpr uint32_t kEnemyMask = Mask(kEnemy);
constexpr uint32_t kPickupMask = Mask(kPickup);
constexpr uint32_t kObstacleMask = Mask(kObstacle);

}  // namespace GameLayers
