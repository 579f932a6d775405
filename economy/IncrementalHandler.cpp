/*
 * Keeps the levels, prices and effect factors of the coin upgrades and feeds those factors to
 * other systems. Creation loads the saved levels, which sets price, texts and effect; start-up
 * then registers adapters that multiply a passed value by the entry's current effect. A buy click
 * goes from UpgradeButton to Incremental::Button, which pays and then raises the level.
 * SyncIncrements pushes the coin balance to the buttons and covers.
 */
#include "economy/IncrementalHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/CurrenciesHandler.h"
#include "persistence/RemoteHelper.h"
#include "persistence/SaveLoadManager.h"
#include "player/PlayerBehaviour.h"
#include "progression/SkillsHandler.h"

IncrementalHandler* IncrementalHandler::instance = nullptr;

namespace {

// "{0:0}": whole coins, halves away from zero (33.75 reads 34).
std::string WholeNumber(float value) {
  return std::to_string(std::lround(value));
}

}  // namespace

// --- Incremental -------------------------------------------------------------------------------

void IncrementalHandler::Incremental::SetLevel(int32_t newLevel) {
  level = newLevel == -1 ? startLevel : newLevel;
  // Waking stores the level it read back only when it differs (a stored -1): a start-up
  // writes nothing for a save that is already in step.
  if (SaveLoadManager::GetUpgradeLevel(name) != level) Save();
  // The multiplication is done in place, so price must still hold the level-0 price here. A price
  // of 100 with multiplier 1.5 at level 2 becomes 225.
  price = price * std::pow(priceMultiplier, static_cast<float>(level));
  SetTexts();
  if (callEventOnStart) upgradeEvent.Invoke();
  CalculateEffect();
}

void IncrementalHandler::Incremental::CalculateEffect() {
  // A maxLevel of 0 counts as fully upgraded, which avoids dividing by zero. Level 3 of 10 samples
  // the curve at 0.3; if that gives 0.3, amplitude 2 and offset 1 make the effect 1.6.
  const float at = maxLevel != 0 ? static_cast<float>(level) / static_cast<float>(maxLevel) : 1.0f;
  effect = effectAmplitude * effectCurve.Evaluate(std::clamp(at, 0.0f, 1.0f)) + offset;
}

float IncrementalHandler::Incremental::Upgrade() {
  const float paid = price;
  ++level;
  // One multiplication per level matches, up to float rounding, what SetLevel computes for that
  // level after a reload.
  price *= priceMultiplier;
  SetTexts();
  Save();
  upgradeEvent.Invoke();
  CalculateEffect();
  return paid;
}

void IncrementalHandler::Incremental::Button() {
  CurrenciesHandler* wallet = CurrenciesHandler::GetInstance();
  if (!wallet) return;
  auto batch = SaveLoadManager::Batch();
  // The price must be spent before Upgrade raises it. A price of 33.75 takes 33 coins, although
  // its label reads 34.
  wallet->UpdateCurrency(-static_cast<int64_t>(std::trunc(price)), CurrencyTypes::Coins);
  Upgrade();
}

void IncrementalHandler::Incremental::UpdateMoney(int64_t money) {
  // Compares with the untruncated price, so 33.75 needs a balance of 34 even though 33 are spent.
  const bool affordable = static_cast<float>(money) >= price;
  if (button) button->SetInteractable(affordable);
  if (cover) cover->SetActive(!affordable);
}

void IncrementalHandler::Incremental::SetTexts() {
  // Levels count from 0 in the save and from 1 on the label.
  if (levelText) levelText->text = "- Level " + std::to_string(level + 1) + " -";
  if (priceText) priceText->text = WholeNumber(price);
}

void IncrementalHandler::Incremental::Save() const {
  SaveLoadManager::SetUpgradeLevel(name, level);
}

void IncrementalHandler::Incremental::Load() {
  SetLevel(SaveLoadManager::GetUpgradeLevel(name));
}

// --- IncrementalHandler --------------------------------------------------------------------------

void IncrementalHandler::OnCreated() {
  instance = this;
  for (Incremental& incremental : incrementals) incremental.Load();
  SyncIncrements();
}

void IncrementalHandler::OnStarted() {
  // The wallet may have woken after this handler; the buttons must show its loaded balance.
  SyncIncrements();
  if (auto* skills = Skills::SkillsHandler::instance) {
    skills->damageMultiplier.AddAdapter({this, &IncrementalHandler::DamageUpgrade});
  }
  if (PlayerBehaviour* player = PlayerBehaviour::instance) {
    player->maxHP.AddAdapter({this, &IncrementalHandler::HPUpgrade});
  }
  if (CurrenciesHandler* wallet = CurrenciesHandler::GetInstance()) {
    wallet->GetAdaptiveMultiplier(CurrencyTypes::Coins)
        .AddAdapter({this, &IncrementalHandler::IncomeUpgrade});
  }
}

void IncrementalHandler::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void IncrementalHandler::UpgradeButton(int id) {
  if (id < 0 || id >= static_cast<int>(incrementals.size())) return;
  incrementals[static_cast<size_t>(id)].Button();
}

void IncrementalHandler::SyncIncrements(bool /*justPrices*/, bool /*fromStart*/) {
  CurrenciesHandler* wallet = CurrenciesHandler::GetInstance();
  // Without a wallet the balance counts as 0, which disables buttons with a price above 0.
  const int64_t money = wallet ? wallet->GetAmount(CurrencyTypes::Coins) : 0;
  for (Incremental& incremental : incrementals) incremental.UpdateMoney(money);
}

float IncrementalHandler::EffectOf(int entry) const {
  // A missing entry yields the neutral factor 1, so a shorter list leaves the multiplied value
  // unchanged.
  if (entry >= static_cast<int>(incrementals.size())) return 1.0f;
  return incrementals[static_cast<size_t>(entry)].effect;
}

void IncrementalHandler::DamageUpgrade(float& damage) {
  damage *= EffectOf(kDamage);
}

void IncrementalHandler::HPUpgrade(float& hp) {
  hp *= EffectOf(kHealth);
}

void IncrementalHandler::IncomeUpgrade(float& income) {
  income *= EffectOf(kIncome);
}

void IncrementalHandler::SyncRemote() {
  const RemoteHelper& remote = RemoteHelper::GetInstance();
  for (Incremental& incremental : incrementals) {
    const RemoteHelper::IncrementalUnit unit = remote.GetIncrementalUnit(incremental.name);
    incremental.maxLevel = unit.maxLevel;
    incremental.offset = unit.offset;
    incremental.price = unit.price;
    incremental.effectAmplitude = unit.effectAmplitude;
    incremental.priceMultiplier = unit.priceMultiplier;
  }
}
