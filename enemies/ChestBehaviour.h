#pragma once
// A chest: breaks on the first hit of any strength and spills one pickup drawn from its table.
// It is never reused.
#include <vector>

#include "enemies/ChestItem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "player/IDamageable.h"

namespace engine {
class ParticleEffect;
}

namespace Enemy {

class ChestBehaviour : public engine::Component, public IDamageable {
 public:
  // In the order of the draw.
  std::vector<ChestItem> items;
  engine::Ref<engine::ParticleEffect> openFX;
  // Where punches land (the chest itself when not set).
  engine::Ref<engine::SceneObject> hitPos;

  // The row that spills for a draw r in [0, 1]: the first whose running sum of chances exceeds
  // r; -1 when none does (an empty table, or chances summing to r or less).
  static int ChooseItem(const std::vector<ChestItem>& items, float r);

  void Die();

  bool IsDead() const override { return isDead_; }
  void TakeDamage(float damage, glm::vec3 attackPos) override;
  void Freeze(float, float, float) override {}
  void Burn(float, float) override {}
  void GetKnockback(glm::vec3, float) override {}
  void GetStunned(float) override {}
  engine::Transform& transform() const override { return Component::transform(); }
  engine::Transform& HitPos() override;
  int ID() const override { return kChestID; }

  // Does nothing: chests take no remote values.
  void SyncRemote() {}

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool isDead_ = false;
};

}  // namespace Enemy
