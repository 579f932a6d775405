/*
 * Carries a pickup through its states and applies its effect on collection. The collider,
 * `collecting_` and `isAvailable` together hold the state: SetDisabled marks the flight, Collect
 * ends it, and OnSpawn clears both flags for the next use. The effects go to scene-wide managers
 * looked up at the moment of collection. A missing manager costs the player the effect, but the
 * pickup is still used up.
 */
#include "progression/Currency3D.h"

#include <string>

#include "economy/CurrenciesHandler.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "foundations/Helpers/Sightings.h"
#include "player/PlayerAttackHandler.h"
#include "player/PlayerBehaviour.h"
#include "progression/XPHandler.h"
#include "stage/CameraHandler.h"

namespace {

void WarnMissing(const char* manager, const char* effect) {
  engine::Log::Warning(std::string("Currency3D: no ") + manager + " in the scene, the " + effect +
                       " pickup does nothing");
}

}  // namespace

void Currency3D::OnSpawn() {
  sceneObject().SetActive(true);
  // A reused pickup can be collected at once; `startDelay` is not waited for here.
  if (_collider) _collider->SetEnabled(true);
  isAvailable = false;
  collecting_ = false;
}

void Currency3D::SetValue(float value) {
  amount = value;
}

void Currency3D::SetDisabled() {
  // Also tells a StartDelayEnum that is still waiting to leave the collider off.
  collecting_ = true;
  if (_collider) _collider->SetEnabled(false);
}

bool Currency3D::IsLying() const {
  return sceneObject().activeInHierarchy() && _collider && _collider->enabled();
}

void Currency3D::Collect() {
  // Runs before the state changes, so if an unknown type throws, the pickup stays active and is
  // not offered to the pool.
  ApplyEffect();
  sceneObject().SetActive(false);
  isAvailable = true;
}

void Currency3D::CheckAvailable(Tarn::Helpers::PoolBase& pool) {
  // Until Collect has run this does nothing, so a lying or flying pickup is not given back to the
  // pool.
  if (isAvailable) pool.SetObjectAvailable(*this);
}

void Currency3D::OnEnabled() {
  Tarn::Helpers::Sightings<Currency3D>::Appeared(*this);
}

void Currency3D::OnDisabled() {
  Tarn::Helpers::Sightings<Currency3D>::Gone(*this);
}

void Currency3D::OnStarted() {
  StartRoutine(StartDelayEnum());
}

engine::Routine Currency3D::StartDelayEnum() {
  if (startDelay > 0) co_await engine::WaitSeconds{startDelay};
  // A pickup already on its way to the player (it can be found in the very frame it was made)
  // or collected must not become collectable a second time.
  if (_collider && !collecting_ && !isAvailable) _collider->SetEnabled(true);
}

void Currency3D::ApplyEffect() {
  // Every case returns, so the throw below is reached just by a value outside the enumeration,
  // such as 7.
  switch (type) {
    case Type::money:
      if (CurrenciesHandler* wallet = CurrenciesHandler::GetInstance()) {
        // Truncated toward zero: a pile of 7.9 pays 7.
        wallet->UpdateCurrency(static_cast<int64_t>(amount), currencyType, false, false);
      } else {
        WarnMissing("wallet", "coin");
      }
      return;
    case Type::xp:
      if (XPHandler::instance) {
        XPHandler::instance->AddXP(amount);
      } else {
        WarnMissing("experience counter", "gem");
      }
      return;
    case Type::hp:
      if (PlayerBehaviour::instance) {
        PlayerBehaviour::instance->UpdateHP(amount, true);
      } else {
        WarnMissing("player", "health");
      }
      return;
    case Type::bomb:
      ExplodeBomb();
      return;
    case Type::magnet:
      if (XPHandler::instance) {
        XPHandler::instance->CollectAllXPs();
      } else {
        WarnMissing("experience counter", "magnet");
      }
      return;
  }
  throw std::out_of_range("Currency3D: pickup type " + std::to_string(static_cast<int>(type)) +
                          " is not one of money, xp, hp, bomb, magnet");
}

void Currency3D::ExplodeBomb() const {
  if (PlayerAttackHandler::instance) {
    // For a bomb `amount` is the damage, dealt around where the pickup is now.
    PlayerAttackHandler::instance->Attack(transform().position(), kBombRange, amount);
  } else {
    WarnMissing("punch attack", "bomb");
  }
  // The shake and the haptics do not depend on the attack, so they play even when no attack
  // handler exists; a missing camera is passed over without a warning.
  if (CameraHandler::instance) {
    CameraHandler::instance->Shake(kBombShakeDuration, kBombShakeAmplitude, kBombShakeFrequency);
  }
  engine::Haptics().Play(engine::HapticPattern::HeavyImpact);
}
