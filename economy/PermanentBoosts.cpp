/*
 * Applies stat levels and equipped cards to combat and income values. OnStarted registers the
 * adapters on whichever targets exist, and each adapter then changes its argument in place when
 * the value is read. Stat adapters ask the stats handler for the effect; card adapters sum the
 * equipped cards afresh, so neither keeps a copy that could go stale.
 */
#include "economy/PermanentBoosts.h"

#include <algorithm>

#include "economy/Cards/CardsHandler.h"
#include "economy/CurrenciesHandler.h"
#include "economy/Stats/StatsHandler.h"
#include "player/PlayerAttackHandler.h"
#include "player/PlayerBehaviour.h"
#include "progression/SkillsHandler.h"

namespace {

using Tarn::Cards::CardStatType;
using Tarn::Stats::StatTypes;

float StatEffect(StatTypes type) {
  const Tarn::Stats::StatsHandler* stats = Tarn::Stats::StatsHandler::GetInstance();
  // Zero is neutral: the callers use 1 + effect or 1 - effect, so a missing handler leaves a
  // factor of 1.
  return stats ? stats->GetStatValue(type) : 0.0f;
}

}  // namespace

PermanentBoosts::CardTotals PermanentBoosts::EquippedCardTotals() {
  CardTotals totals;
  const Tarn::Cards::CardsHandler* cards = Tarn::Cards::CardsHandler::GetInstance();
  if (!cards) return totals;
  for (const Tarn::Cards::Card* card : cards->GetEquippedCards()) {
    if (!card) continue;
    // The tests are independent, so a card whose type carries several flags adds to each matching
    // total.
    if (HasAll(card->StatType(), CardStatType::damage)) totals.damage += card->Damage();
    if (HasAll(card->StatType(), CardStatType::defence)) totals.defence += card->Defence();
    if (HasAll(card->StatType(), CardStatType::effect)) totals.effect += card->Effect();
    if (HasAll(card->StatType(), CardStatType::coolDown)) totals.coolDown += card->CoolDown();
  }
  return totals;
}

void PermanentBoosts::OnStarted() {
  if (PlayerAttackHandler* punch = PlayerAttackHandler::instance) {
    // Cards are added before the Attack factor, so it scales them too: base 10, card damage 5 and
    // effect 0.2 give 18, not 17.
    punch->attackDamage.AddAdapter({this, &PermanentBoosts::CardsOnPunch});
    punch->attackDamage.AddAdapter({this, &PermanentBoosts::AttackOnPunch});
  }
  if (auto* skills = Skills::SkillsHandler::instance) {
    skills->damageMultiplier.AddAdapter({this, &PermanentBoosts::AttackOnSkills});
    skills->coolDownMultiplier.AddAdapter({this, &PermanentBoosts::CardsOnCoolDown});
  }
  if (PlayerBehaviour* player = PlayerBehaviour::instance) {
    player->damageTaken.AddAdapter({this, &PermanentBoosts::DefenceOnDamageTaken});
    player->damageTaken.AddAdapter({this, &PermanentBoosts::CardsOnDamageTaken});
    player->maxHP.AddAdapter({this, &PermanentBoosts::CardsOnHealth});
  }
  if (CurrenciesHandler* wallet = CurrenciesHandler::GetInstance()) {
    wallet->GetAdaptiveMultiplier(CurrencyTypes::Coins)
        .AddAdapter({this, &PermanentBoosts::IncomeOnCoins});
  }
}

void PermanentBoosts::AttackOnPunch(float& damage) {
  damage *= 1.0f + StatEffect(StatTypes::Attack);
}

void PermanentBoosts::AttackOnSkills(float& multiplier) {
  multiplier *= 1.0f + StatEffect(StatTypes::Attack);
}

void PermanentBoosts::DefenceOnDamageTaken(float& factor) {
  // The floor keeps an effect above 1 from turning damage negative.
  factor *= std::max(0.0f, 1.0f - StatEffect(StatTypes::Defence));
}

void PermanentBoosts::IncomeOnCoins(float& multiplier) {
  multiplier *= 1.0f + StatEffect(StatTypes::Income);
}

void PermanentBoosts::CardsOnPunch(float& damage) {
  damage += EquippedCardTotals().damage;
}

void PermanentBoosts::CardsOnDamageTaken(float& factor) {
  // Defence is in percent: cards of 45 and 30 total 75, are capped at 0.6 and leave a factor of
  // 0.4.
  factor *= 1.0f - std::clamp(EquippedCardTotals().defence / 100.0f, 0.0f, kMaxCardDefence);
}

void PermanentBoosts::CardsOnHealth(float& hp) {
  hp += EquippedCardTotals().effect;
}

void PermanentBoosts::CardsOnCoolDown(float& multiplier) {
  multiplier *= 1.0f - std::clamp(EquippedCardTotals().coolDown / 100.0f, 0.0f, kMaxCardCoolDown);
}
