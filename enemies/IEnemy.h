#pragma once
// What hurts the player on contact: enemy units and the boss. The player's contact check finds it
// from the touching collider up through the parents.
namespace engine {
class Transform;
}

class IEnemy {
 public:
  virtual ~IEnemy() = default;
  // The damage one contact does to the player.
  virtual float Damage() const = 0;
  // Implemented by components as `return Component::transform();` (the player reads its name
  // and position).
  virtual engine::Transform& transform() const = 0;
};
