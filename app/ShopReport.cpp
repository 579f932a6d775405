/*
 * Works out what changed hands between two moments by comparing two readings of the game's
 * managers. Read copies levels, card counts, equipped cards and coins into a Holdings; Baseline
 * keeps one in before_, and Take makes a fresh one, reports the differences and adds the present
 * levels, cards and strength values. Baseline therefore has to run before the purchases that Take
 * should count. A manager that does not exist is skipped, and its part of the reading keeps its
 * defaults.
 */
#include "app/ShopReport.h"

#include <algorithm>

#include "economy/Cards/CardsHandler.h"
#include "economy/CurrenciesHandler.h"
#include "economy/IncrementalHandler.h"
#include "economy/Stats/StatsHandler.h"
#include "player/PlayerAttackHandler.h"
#include "player/PlayerBehaviour.h"
#include "progression/SkillsHandler.h"

namespace app {

namespace {

// Cards bought in total: the shop counter plus every level's worth before it.
int64_t CardsBought(const Tarn::Cards::CardsHandler& cards) {
  int64_t total = cards.boughtCardCounter;
  const auto& table = cards.buyUpgradeNeeededCardCount;
  // Levels past the table's end count its last entry again: with a table of 2 and 4, a level of 3
  // and a counter of 1, the total is 1 + 2 + 4 + 4 = 11. An empty table leaves just the counter.
  for (int32_t level = 0; level < cards.boughtCardLevel && !table.empty(); ++level) {
    total += table[std::min(static_cast<size_t>(level), table.size() - 1)];
  }
  return total;
}

}  // namespace

ShopReport::Holdings ShopReport::Read() {
  Holdings now;
  if (const IncrementalHandler* upgrades = IncrementalHandler::instance) {
    for (const auto& entry : upgrades->incrementals)
      now.levels["upgrade " + entry.name] = entry.level;
  }
  if (const auto* stats = Tarn::Stats::StatsHandler::GetInstance()) {
    for (const auto& row : stats->stats) {
      if (row.stat)
        now.levels[std::string(Tarn::Stats::StatTypeName(row.statType))] = row.stat->Level();
    }
  }
  if (const auto* cards = Tarn::Cards::CardsHandler::GetInstance()) {
    now.cardsBought = CardsBought(*cards);
    now.shopLevel = cards->boughtCardLevel;
    // A null card is kept as -1, which Take leaves out of the report.
    for (const auto* card : cards->GetEquippedCards())
      now.equipped.push_back(card ? card->ID() : -1);
  }
  if (const CurrenciesHandler* wallet = CurrenciesHandler::Instance.get()) {
    now.coins = wallet->GetAmount(CurrencyTypes::Coins);
  }
  return now;
}

void ShopReport::Baseline() {
  before_ = Read();
}

engine::json::Json ShopReport::Take() const {
  const Holdings now = Read();
  engine::json::Json bought = engine::json::Json::object();
  for (const auto& [name, level] : now.levels) {
    const auto earlier = before_.levels.find(name);
    // A name the baseline lacks is compared with its own level, so it gains 0 and is not mistaken
    // for a purchase. Going from level 3 to 5 gives 2.
    const int32_t gained = level - (earlier != before_.levels.end() ? earlier->second : level);
    if (gained > 0) bought[name] = gained;
  }
  if (now.cardsBought > before_.cardsBought)
    bought["cards"] = now.cardsBought - before_.cardsBought;
  // This is the net fall in the balance: 500 coins before and 380 now gives 120. Coins earned in
  // between lower the figure, and a balance that grew gives 0.
  bought["coinsSpent"] = std::max<int64_t>(0, before_.coins - now.coins);

  engine::json::Json json = engine::json::Json::object();
  json["bought"] = bought;
  engine::json::Json levels = engine::json::Json::object();
  for (const auto& [name, level] : now.levels) levels[name] = level;
  json["levels"] = levels;
  json["shopLevel"] = now.shopLevel;
  engine::json::Json equipped = engine::json::Json::array();
  const auto* cards = Tarn::Cards::CardsHandler::GetInstance();
  for (const int32_t id : now.equipped) {
    const Tarn::Cards::Card* card =
        cards && cards->cards && id >= 0 ? cards->cards->GetCard(id) : nullptr;
    if (card) equipped.push_back({{"name", card->Name()}, {"level", card->Level() + 1}});
  }
  json["equipped"] = equipped;
  engine::json::Json strength = engine::json::Json::object();
  if (const PlayerAttackHandler* punch = PlayerAttackHandler::instance) {
    strength["punchDamage"] = punch->attackDamage.Get();
  }
  if (const auto* skills = Skills::SkillsHandler::instance) {
    strength["skillDamageMultiplier"] = skills->damageMultiplier.Get();
    strength["skillCoolDownMultiplier"] = skills->coolDownMultiplier.Get();
  }
  if (const PlayerBehaviour* player = PlayerBehaviour::instance) {
    strength["maxHP"] = player->maxHP.Get();
    strength["damageTakenFactor"] = player->damageTaken.Get();
  }
  if (auto* wallet = CurrenciesHandler::Instance.get()) {
    strength["coinMultiplier"] = wallet->GetAdaptiveMultiplier(CurrencyTypes::Coins).Get();
  }
  json["strength"] = strength;
  return json;
}

}  // namespace app
