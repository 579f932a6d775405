#pragma once
// The designer values of the between-runs shop, read through the one document loader:
// data/economy/shop.json (the three upgrades, the card shop's packs, tables and slots),
// data/economy/stats.json (the permanent stats and their rows) and data/economy/cards.json
// (the card table, most common card first). A bad document throws DataError
// "file: member: what is wrong".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/DataChecks.h"
#include "economy/Cards/CardDB.h"
#include "economy/CurrencyTypes.h"
#include "economy/Stats/Stat.h"
#include "engine/core/Curve.h"

namespace content {

struct UpgradeData {
  std::string name;
  std::string caption;
  std::string icon;
  int32_t startLevel = 0;
  int32_t maxLevel = 1;
  float offset = 0;
  float price = 0;
  float effectAmplitude = 0;
  float priceMultiplier = 1;
  bool callEventOnStart = false;
  engine::Curve effectCurve = engine::Curve::Linear(0, 0, 1, 1);
};

struct EquipSlotData {
  int32_t unlockStage = 1;
};

struct CardShopData {
  CurrencyTypes buyCurrency = CurrencyTypes::Coins;
  int32_t buyAmount1 = 0;
  int64_t buyPrice1 = 0;
  int32_t buyAmount2 = 0;
  int64_t buyPrice2 = 0;
  float randomRange = 0;
  engine::Curve randomCurve;
  float maxBoughtCardPosition = 0;
  std::vector<std::vector<int32_t>> neededCardCountsPerRarity;
  std::vector<int32_t> buyUpgradeNeeededCardCount;
  std::vector<EquipSlotData> slots;
};

struct ShopData {
  std::vector<UpgradeData> incrementals;
  CardShopData cards;
};

// One stat's row on the stats panel.
struct StatRowData {
  Tarn::Stats::StatTypes statType = Tarn::Stats::StatTypes::Attack;
  std::string prefix;
  std::string suffix;
  float UITextMultiplier = 1;
  float offset = 0;
  bool isUsingUnitText = false;
  float price = 0;
};

struct StatsData {
  // Icons are named here and drawn by the card icons' painter.
  std::vector<Tarn::Stats::Stat> stats;
  std::vector<std::string> icons;
  std::vector<StatRowData> rows;
  CurrencyTypes buyCurrency = CurrencyTypes::Coins;
};

struct CardsData {
  Tarn::Cards::CardDB db;
  // Per card, the name of its drawn icon.
  std::vector<std::string> icons;
};

inline constexpr std::string_view kShopFile = "economy/shop.json";
inline constexpr std::string_view kStatsFile = "economy/stats.json";
inline constexpr std::string_view kCardsFile = "economy/cards.json";

ShopData ReadShopData(std::string_view text, std::string_view file);
StatsData ReadStatsData(std::string_view text, std::string_view file);
// `iconNames`: the icons that can be drawn.
CardsData ReadCardsData(std::string_view text, std::string_view file,
                        const std::vector<std::string_view>& iconNames);

// The built-in documents, read once.
const ShopData& LoadShopData();
const StatsData& LoadStatsData();
const CardsData& LoadCardsData();

}  // namespace content
