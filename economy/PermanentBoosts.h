#pragma once
// Makes the permanent stats and the equipped cards count in a run, the way the incremental
// upgrades do: when the stage starts it adds adapters to the player's and the skills' values,
// and each adapter reads the current stat levels and equipped cards at every use, so a purchase
// on the start screen counts at once. The rules (also in the README):
//
//   Attack stat    punch damage, skill damage multiplier  x (1 + effect)
//   Defence stat   damage the player takes                x (1 - effect)
//   Income stat    coins' income multiplier               x (1 + effect)
//   card damage    punch damage                           + Damage of each equipped card
//   card defence   damage the player takes                x (1 - sum of Defence %), -60 % at most
//   card effect    maximum health                         + Effect of each equipped card
//   card coolDown  skill cooldown multiplier              x (1 - sum of CoolDown %), -50 % at most
//
// Card values are read at the card's level. The adapters run after the incremental upgrades'
// (which are registered first), so an equipped card's health is added after the health
// upgrade has scaled the base.
#include "engine/core/Component.h"

class PermanentBoosts : public engine::Component {
 public:
  static constexpr float kMaxCardDefence = 0.6f;
  static constexpr float kMaxCardCoolDown = 0.5f;

  // What the equipped cards add up to.
  struct CardTotals {
    float damage = 0;
    float defence = 0;
    float effect = 0;
    float coolDown = 0;
  };
  static CardTotals EquippedCardTotals();

  void AttackOnPunch(float& damage);
  void AttackOnSkills(float& multiplier);
  void DefenceOnDamageTaken(float& factor);
  void IncomeOnCoins(float& multiplier);
  void CardsOnPunch(float& damage);
  void CardsOnDamageTaken(float& factor);
  void CardsOnHealth(float& hp);
  void CardsOnCoolDown(float& multiplier);

 protected:
  void OnStarted() override;
};
