/*
 * Runs the stats panel: it ties each row to a stat in the table and to its widget, and carries out
 * purchases. Creation loads the levels and hooks the widgets' clicks; start fills the effect texts
 * and subscribes to currency changes, which refresh the purchase state. A click reaches
 * StatUnit::Buy, which pays, then calls UpgradeStat to raise and save the stat, redraw its texts
 * and notify OnStatChanged. Other systems read effects through GetStatValue.
 */
#include "economy/Stats/StatsHandler.h"

#include <cmath>
#include <cstdio>

#include "economy/CurrenciesHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "foundations/Helpers/NumberExtensions.h"
#include "persistence/SaveLoadManager.h"

namespace Tarn::Stats {

engine::Ref<StatsHandler> StatsHandler::Instance;

StatsHandler* StatsHandler::GetInstance() {
  // A lookup before OnCreated, or after the instance was cleared, searches the current world and
  // caches the result.
  if (!Instance) Instance = engine::CurrentWorld().FindComponent<StatsHandler>();
  return Instance.get();
}

// --- StatUnit ---------------------------------------------------------------------------------

void StatsHandler::StatUnit::Init(StatsHandler& handler) {
  stat = handler.statsDB ? handler.statsDB->GetStat(statType) : nullptr;
  if (!stat) {
    engine::Log::Error("stats row " + std::to_string(id) + ": no stat of type " +
                       std::string(StatTypeName(statType)) + " in the stats table");
    // The row stays without a stat, and its Buy and UpdateUI do nothing.
    return;
  }
  stat->Load();
  level = stat->Level();
  if (!statUI) return;
  // The listener finds the row by index at each click, so it holds no pointer into the stats
  // vector. The id must therefore equal the row's position.
  statUI->onPurchased.push_back([self = engine::Ref<StatsHandler>(&handler), index = id] {
    if (!self || index >= static_cast<int>(self->stats.size())) return;
    self->stats[static_cast<size_t>(index)].Buy(*self);
  });
  statUI->Init(*stat);
}

std::string StatsHandler::StatUnit::EffectText(float effect) const {
  // With offset 0, multiplier 100, one decimal and suffix "%", an effect of 0.25 reads 25.0%.
  const float value = offset + UITextMultiplier * effect;
  std::string number;
  if (isUsingUnitText) {
    number = Helpers::NumberExtensions::ToUnitString(value);
  } else {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    number = buffer;
  }
  return prefix + number + suffix;
}

void StatsHandler::StatUnit::SetText(const Stat& shown) {
  if (!statUI) return;
  statUI->SetFromToTexts(EffectText(shown.EffectAt(shown.Level())),
                         EffectText(shown.EffectAt(shown.Level() + 1)));
}

void StatsHandler::StatUnit::UpdateUI() {
  if (!statUI || !stat) return;
  statUI->UpdateUI(price, level < stat->MaxLevel());
}

void StatsHandler::StatUnit::Buy(StatsHandler& handler) {
  if (!stat) return;
  if (level >= stat->MaxLevel()) {
    UpdateUI();
    return;
  }
  CurrenciesHandler* wallet = CurrenciesHandler::GetInstance();
  if (!wallet) return;
  auto batch = SaveLoadManager::Batch();
  // The row keeps its own level beside the stat's; UpgradeStat below raises the stat's, so both
  // advance by one per purchase.
  ++level;
  if (statUI) statUI->OnPurchasedSucceeded();
  wallet->UpdateCurrency(-static_cast<int64_t>(std::trunc(price)), handler.BuyCurrencyType);
  price += offset;
  handler.UpgradeStat(id);
  // Runs last so that the row shows the new level and price.
  UpdateUI();
}

// --- StatsHandler -------------------------------------------------------------------------------

void StatsHandler::OnCreated() {
  Instance = this;
  InitStats();
}

void StatsHandler::InitStats() {
  for (StatUnit& row : stats) row.Init(*this);
}

void StatsHandler::OnStarted() {
  for (StatUnit& row : stats) {
    if (row.stat) row.SetText(*row.stat);
  }
  if (CurrenciesHandler* wallet = CurrenciesHandler::GetInstance()) {
    wallet->OnCurrencyChanged.push_back([self = engine::Ref<StatsHandler>(this)] {
      if (self) self->UpdatePurchaseUI();
    });
  }
  UpdatePurchaseUI();
}

void StatsHandler::OnDestroyed() {
  // A newer handler may already be registered; only the registered one clears the reference.
  if (Instance.get() == this) Instance = nullptr;
}

Stat* StatsHandler::GetStat(StatTypes statType) const {
  return statsDB ? statsDB->GetStat(statType) : nullptr;
}

float StatsHandler::GetStatValue(StatTypes statType) const {
  const Stat* stat = GetStat(statType);
  return stat ? stat->GetEffect() : 0.0f;
}

void StatsHandler::UpgradeStat(int i) {
  if (i < 0 || i >= static_cast<int>(stats.size())) return;
  StatUnit& row = stats[static_cast<size_t>(i)];
  if (!row.stat) return;
  row.stat->Upgrade();
  row.SetText(*row.stat);
  UpdateStats();
}

void StatsHandler::UpdateStats() {
  const auto listeners = OnStatChanged;
  for (const auto& listener : listeners) {
    if (listener) listener();
  }
}

void StatsHandler::UpdatePurchaseUI() {
  for (StatUnit& row : stats) row.UpdatePurchaseUI();
}

}  // namespace Tarn::Stats
