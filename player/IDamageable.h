#pragma once
// Everything a punch, a projectile or an area attack can hit: the player, an enemy unit, the boss
// and a chest. Attackers find it by looking from the hit collider up through its parents
// (GetComponentInParent<IDamageable>()).
//
// ID tells targets apart: the player is kPlayerID, a boss kBossID, a chest kChestID and an enemy
// unit its spawn index, which changes when a pooled unit is reused, so an attacker that remembered
// the ID notices its target was recycled.
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

class IDamageable {
 public:
  static constexpr int kPlayerID = -2;
  static constexpr int kBossID = -1;
  static constexpr int kChestID = -10;

  virtual ~IDamageable() = default;

  virtual bool IsDead() const = 0;
  // attackPos says where the hit came from; nothing in the game reads it yet.
  virtual void TakeDamage(float damage, glm::vec3 attackPos) = 0;
  virtual void Freeze(float duration, float multiplier, float damage) = 0;
  virtual void Burn(float duration, float damage) = 0;
  virtual void GetKnockback(glm::vec3 direction, float force) = 0;
  virtual void GetStunned(float duration) = 0;
  // Implemented by components as `return Component::transform();`.
  virtual engine::Transform& transform() const = 0;
  // Where punches land and where hit texts and effects appear.
  virtual engine::Transform& HitPos() = 0;
  virtual int ID() const = 0;
};
