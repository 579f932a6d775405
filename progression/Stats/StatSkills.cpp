/*
 * Finds the adaptive value that each stat skill changes: the owner's single instance is looked up
 * and the address of one of its values handed back, or null while that owner does not exist.
 * StatSkill asks once on Activate and again on Deactivate, and no pointer is kept in between. The
 * owner must therefore exist before its skill is activated, as one created later gets no adapter.
 */
#include "progression/Stats/StatSkills.h"

#include "economy/CurrenciesHandler.h"
#include "player/MovementHandler.h"
#include "player/PlayerAttackHandler.h"
#include "player/PlayerBehaviour.h"
#include "progression/SkillsHandler.h"
#include "progression/XPHandler.h"

namespace Skills::Stats {

namespace {

// The pointer to member picks the field, so the null check stands once for all values of one
// owner.
AdaptiveFloat* OfPunch(AdaptiveFloat PlayerAttackHandler::*value) {
  PlayerAttackHandler* punch = PlayerAttackHandler::instance;
  return punch ? &(punch->*value) : nullptr;
}

AdaptiveFloat* OfBody(AdaptiveFloat PlayerBehaviour::*value) {
  PlayerBehaviour* body = PlayerBehaviour::instance;
  return body ? &(body->*value) : nullptr;
}

AdaptiveFloat* OfSkillManager(AdaptiveFloat SkillsHandler::*value) {
  SkillsHandler* manager = SkillsHandler::instance;
  return manager ? &(manager->*value) : nullptr;
}

}  // namespace

AdaptiveFloat* AttackRange::AdaptedValue() const {
  return OfPunch(&PlayerAttackHandler::attackRange);
}

AdaptiveFloat* AttackSpeed::AdaptedValue() const {
  return OfPunch(&PlayerAttackHandler::attackSpeed);
}

AdaptiveFloat* Damage::AdaptedValue() const {
  return OfPunch(&PlayerAttackHandler::attackDamage);
}

AdaptiveFloat* CollectRange::AdaptedValue() const {
  return OfBody(&PlayerBehaviour::collectableSense);
}

AdaptiveFloat* HPRegen::AdaptedValue() const {
  return OfBody(&PlayerBehaviour::hpRegen);
}

AdaptiveFloat* TotalHP::AdaptedValue() const {
  return OfBody(&PlayerBehaviour::maxHP);
}

// The level value is multiplied in, not subtracted: 0.9 takes the starting multiplier from 1.0 to
// 0.9, while 0.1 would leave only a tenth.
AdaptiveFloat* CoolDownReduction::AdaptedValue() const {
  return OfSkillManager(&SkillsHandler::coolDownMultiplier);
}

AdaptiveFloat* SkillDamage::AdaptedValue() const {
  return OfSkillManager(&SkillsHandler::damageMultiplier);
}

AdaptiveFloat* SpeedBoost::AdaptedValue() const {
  MovementHandler* movement = MovementHandler::instance;
  return movement ? &movement->speed : nullptr;
}

AdaptiveFloat* XPBoost::AdaptedValue() const {
  XPHandler* counter = XPHandler::instance;
  return counter ? &counter->xpMultiplier : nullptr;
}

AdaptiveFloat* MoneyBoost::AdaptedValue() const {
  CurrenciesHandler* wallet = CurrenciesHandler::GetInstance();
  return wallet ? &wallet->GetAdaptiveMultiplier(CurrencyTypes::Coins) : nullptr;
}

}  // namespace Skills::Stats
