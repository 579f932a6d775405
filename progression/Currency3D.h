#pragma once
// The one kind of world pickup: an experience gem, a coin pile, a health pack, a bomb or a
// magnet, told apart by `type`. The player's body finds lying pickups, disables their collider
// (SetDisabled) and flies them in; Collect applies the effect on arrival.
//
// Life of a pickup: made (by a pool or a chest) -> lying (collider enabled; a fresh one only
// after `startDelay`) -> flying (collider disabled) -> collected (inactive, isAvailable) ->
// handed out again by its pool (OnSpawn). Chest pickups are not pooled and stay collected.
#include <cstdint>
#include <stdexcept>

#include "economy/CurrencyTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "foundations/Helpers/IPooledObject.h"

class Currency3D : public engine::Component, public Tarn::Helpers::IPooledObject {
 public:
  enum class Type : int32_t { money = 0, xp = 1, hp = 2, bomb = 3, magnet = 4 };

  static constexpr float kBombRange = 15.0f;
  static constexpr float kBombShakeDuration = 0.35f;
  static constexpr float kBombShakeAmplitude = 3.0f;
  static constexpr float kBombShakeFrequency = 3.0f;

  // --- set with the template ---
  Type type = Type::xp;
  CurrencyTypes currencyType = CurrencyTypes::Coins;
  // Enabled means the pickup can be picked up.
  engine::Ref<engine::Collider> _collider;
  float startDelay = 0;

  // --- set when spawned ---
  float amount = 0;
  // True once collected: the pool may hand it out again.
  bool isAvailable = false;

  void OnSpawn();
  void SetValue(float value);
  void SetDisabled();
  // Applies the effect, then deactivates the pickup. A type outside the enumeration throws
  // std::out_of_range.
  void Collect();
  void CheckAvailable(Tarn::Helpers::PoolBase& pool) override;

  // Active with its collider enabled: in the arena and neither flying nor collected.
  bool IsLying() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnStarted() override;

 private:
  engine::Routine StartDelayEnum();
  void ApplyEffect();
  void ExplodeBomb() const;

  // Disabled for collection since it was last handed out.
  bool collecting_ = false;
};
