#include "content/economy/EconomyData.h"

#include <algorithm>
#include <utility>

#include "content/DataDocument.h"
#include "content/economy/CardIcons.h"
#include "engine/json/RecordFields.h"

namespace content {

namespace {

using engine::json::ConversionError;

std::string At(const std::string& list, size_t index) {
  return list + "[" + std::to_string(index) + "]";
}

CurrencyTypes CurrencyFrom(const std::string& name, const std::string& path) {
  CheckOneOf(name, path, {"Coins", "Character1", "Character2"});
  if (name == "Character1") return CurrencyTypes::Character1;
  if (name == "Character2") return CurrencyTypes::Character2;
  return CurrencyTypes::Coins;
}

void CheckIcon(const std::string& icon, const std::string& path,
               const std::vector<std::string_view>& names) {
  if (std::find(names.begin(), names.end(), icon) != names.end()) return;
  std::string known;
  for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
  throw ConversionError(path, "\"" + icon + "\" is not a drawn icon (" + known + ")");
}

// --- shop.json ---

struct UpgradeRecord {
  std::string name, caption, icon;
  int32_t startLevel = 0, maxLevel = 0;
  float offset = 0, price = 0, effectAmplitude = 0, priceMultiplier = 0;
  bool callEventOnStart = false;
  CurveRecord effectCurve;
  RECORD_FIELDS(name, caption, icon, startLevel, maxLevel, offset, price, effectAmplitude,
                priceMultiplier, callEventOnStart, effectCurve)
};

struct RowRecord {
  std::vector<int32_t> array;
  RECORD_FIELDS(array)
};

struct SlotRecord {
  int32_t unlockStage = 0;
  RECORD_FIELDS(unlockStage)
};

struct CardShopRecord {
  std::string buyCurrency;
  int32_t buyAmount1 = 0, buyAmount2 = 0;
  int64_t buyPrice1 = 0, buyPrice2 = 0;
  float randomRange = 0, maxBoughtCardPosition = 0;
  CurveRecord randomCurve;
  std::vector<RowRecord> neededCardCountsPerRarity;
  std::vector<int32_t> buyUpgradeNeeededCardCount;
  std::vector<SlotRecord> slots;
  RECORD_FIELDS(buyCurrency, buyAmount1, buyPrice1, buyAmount2, buyPrice2, randomRange, randomCurve,
                maxBoughtCardPosition, neededCardCountsPerRarity, buyUpgradeNeeededCardCount, slots)
};

struct ShopRecord {
  std::vector<UpgradeRecord> incrementals;
  CardShopRecord cards;
  RECORD_FIELDS(incrementals, cards)
};

UpgradeData ToUpgrade(const UpgradeRecord& record, const std::string& path) {
  if (record.name.empty()) throw ConversionError(path + ".name", "is missing");
  CheckRange(record.startLevel, 0, 10000, path + ".startLevel");
  CheckRange(record.maxLevel, 1, 10000, path + ".maxLevel");
  CheckRange(record.offset, -100, 100, path + ".offset");
  CheckRange(record.price, 0, 1e9, path + ".price");
  CheckRange(record.effectAmplitude, -100, 100, path + ".effectAmplitude");
  CheckRange(record.priceMultiplier, 1, 10, path + ".priceMultiplier");
  UpgradeData upgrade;
  upgrade.name = record.name;
  upgrade.caption = record.caption.empty() ? record.name : record.caption;
  upgrade.icon = record.icon;
  upgrade.startLevel = record.startLevel;
  upgrade.maxLevel = record.maxLevel;
  upgrade.offset = record.offset;
  upgrade.price = record.price;
  upgrade.effectAmplitude = record.effectAmplitude;
  upgrade.priceMultiplier = record.priceMultiplier;
  upgrade.callEventOnStart = record.callEventOnStart;
  ReadCurve(record.effectCurve, upgrade.effectCurve);
  return upgrade;
}

CardShopData ToCardShop(const CardShopRecord& record) {
  CardShopData shop;
  shop.buyCurrency = CurrencyFrom(record.buyCurrency, "cards.buyCurrency");
  CheckRange(record.buyAmount1, 1, 1000, "cards.buyAmount1");
  CheckRange(record.buyAmount2, 1, 1000, "cards.buyAmount2");
  CheckRange(static_cast<double>(record.buyPrice1), 0, 1e12, "cards.buyPrice1");
  CheckRange(static_cast<double>(record.buyPrice2), 0, 1e12, "cards.buyPrice2");
  CheckRange(record.randomRange, 0, 1, "cards.randomRange");
  CheckRange(record.maxBoughtCardPosition, 0, 1, "cards.maxBoughtCardPosition");
  shop.buyAmount1 = record.buyAmount1;
  shop.buyPrice1 = record.buyPrice1;
  shop.buyAmount2 = record.buyAmount2;
  shop.buyPrice2 = record.buyPrice2;
  shop.randomRange = record.randomRange;
  shop.randomCurve = ToCurve(record.randomCurve);
  shop.maxBoughtCardPosition = record.maxBoughtCardPosition;
  if (record.neededCardCountsPerRarity.empty()) {
    throw ConversionError("cards.neededCardCountsPerRarity", "needs a row per rarity");
  }
  for (size_t row = 0; row < record.neededCardCountsPerRarity.size(); ++row) {
    const std::vector<int32_t>& counts = record.neededCardCountsPerRarity[row].array;
    const std::string path = At("cards.neededCardCountsPerRarity", row) + ".array";
    if (counts.empty()) throw ConversionError(path, "needs at least one count");
    for (size_t i = 0; i < counts.size(); ++i) CheckRange(counts[i], 0, 1e6, At(path, i));
    shop.neededCardCountsPerRarity.push_back(counts);
  }
  if (record.buyUpgradeNeeededCardCount.empty()) {
    throw ConversionError("cards.buyUpgradeNeeededCardCount", "needs at least one count");
  }
  for (size_t i = 0; i < record.buyUpgradeNeeededCardCount.size(); ++i) {
    CheckRange(record.buyUpgradeNeeededCardCount[i], 1, 1e7,
               At("cards.buyUpgradeNeeededCardCount", i));
  }
  shop.buyUpgradeNeeededCardCount = record.buyUpgradeNeeededCardCount;
  if (record.slots.empty()) throw ConversionError("cards.slots", "needs at least one slot");
  for (size_t i = 0; i < record.slots.size(); ++i) {
    CheckRange(record.slots[i].unlockStage, 1, 1000, At("cards.slots", i) + ".unlockStage");
    shop.slots.push_back({record.slots[i].unlockStage});
  }
  return shop;
}

// --- stats.json ---

struct StatRecord {
  std::string statType, name, description, icon;
  float baseValue = 0, ceilValue = 0;
  int32_t maxLevel = 0;
  RECORD_FIELDS(statType, name, description, icon, baseValue, ceilValue, maxLevel)
};

struct StatRowRecord {
  std::string statType, prefix, suffix;
  float UITextMultiplier = 1, offset = 0, price = 0;
  bool isUsingUnitText = false;
  RECORD_FIELDS(statType, prefix, suffix, UITextMultiplier, offset, isUsingUnitText, price)
};

struct StatsRecord {
  std::vector<StatRecord> stats;
  std::vector<StatRowRecord> rows;
  std::string buyCurrency;
  RECORD_FIELDS(stats, rows, buyCurrency)
};

Tarn::Stats::StatTypes StatTypeFrom(const std::string& name, const std::string& path) {
  CheckOneOf(name, path, {"Attack", "Defence", "Income"});
  if (name == "Defence") return Tarn::Stats::StatTypes::Defence;
  if (name == "Income") return Tarn::Stats::StatTypes::Income;
  return Tarn::Stats::StatTypes::Attack;
}

// --- cards.json ---

struct CardRecord {
  int32_t id = -1;
  std::string name, description, rarity, icon;
  std::vector<std::string> statType;
  std::vector<float> damage, defence, effect;
  float duration = 0, coolDown = 0;
  RECORD_FIELDS(id, name, description, rarity, statType, damage, defence, effect, duration,
                coolDown, icon)
};

struct CardsRecord {
  std::string name;
  std::vector<CardRecord> cards;
  RECORD_FIELDS(name, cards)
};

Tarn::Cards::CardStatType StatBitsFrom(const std::vector<std::string>& names,
                                       const std::string& path) {
  using Tarn::Cards::CardStatType;
  CardStatType bits = CardStatType::None;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    CheckOneOf(name, At(path, i), {"damage", "defence", "duration", "coolDown", "effect", "count"});
    static constexpr std::pair<std::string_view, CardStatType> kBits[] = {
        {"damage", CardStatType::damage},     {"defence", CardStatType::defence},
        {"duration", CardStatType::duration}, {"coolDown", CardStatType::coolDown},
        {"effect", CardStatType::effect},     {"count", CardStatType::count}};
    for (const auto& [text, bit] : kBits) {
      if (name == text) bits = bits | bit;
    }
  }
  if (bits == CardStatType::None) throw ConversionError(path, "names no value of the card");
  return bits;
}

Tarn::Cards::CardRarity RarityFrom(const std::string& name, const std::string& path) {
  CheckOneOf(name, path, {"Common", "Uncommon", "Rare", "Epic", "Legendary"});
  for (int r = 0; r < Tarn::Cards::kRarityCount; ++r) {
    const auto rarity = static_cast<Tarn::Cards::CardRarity>(r);
    if (Tarn::Cards::RarityName(rarity) == name) return rarity;
  }
  return Tarn::Cards::CardRarity::Common;
}

void CheckValues(const std::vector<float>& values, const std::string& path, double max) {
  for (size_t i = 0; i < values.size(); ++i) CheckRange(values[i], 0, max, At(path, i));
}

}  // namespace

ShopData ReadShopData(std::string_view text, std::string_view file) {
  return ReadDocument<ShopRecord>(text, file, [](const ShopRecord& record) {
    ShopData shop;
    static constexpr std::string_view kOrder[] = {"Damage", "HP", "Income"};
    if (record.incrementals.size() != 3) {
      throw ConversionError("incrementals", "needs exactly the three upgrades Damage, HP, Income");
    }
    for (size_t i = 0; i < record.incrementals.size(); ++i) {
      const std::string path = At("incrementals", i);
      if (record.incrementals[i].name != kOrder[i]) {
        throw ConversionError(path + ".name", "must be \"" + std::string(kOrder[i]) +
                                                  "\" (the order is damage, health, income)");
      }
      CheckIcon(record.incrementals[i].icon, path + ".icon", CardIconNames());
      shop.incrementals.push_back(ToUpgrade(record.incrementals[i], path));
    }
    shop.cards = ToCardShop(record.cards);
    return shop;
  });
}

StatsData ReadStatsData(std::string_view text, std::string_view file) {
  return ReadDocument<StatsRecord>(text, file, [](const StatsRecord& record) {
    StatsData data;
    data.buyCurrency = CurrencyFrom(record.buyCurrency, "buyCurrency");
    for (size_t i = 0; i < record.stats.size(); ++i) {
      const StatRecord& stat = record.stats[i];
      const std::string path = At("stats", i);
      const auto type = StatTypeFrom(stat.statType, path + ".statType");
      for (const Tarn::Stats::Stat& earlier : data.stats) {
        if (earlier.statType == type) throw ConversionError(path + ".statType", "must be unique");
      }
      CheckRange(stat.maxLevel, 1, 10000, path + ".maxLevel");
      CheckRange(stat.baseValue, -100, 100, path + ".baseValue");
      CheckRange(stat.ceilValue, -100, 100, path + ".ceilValue");
      CheckIcon(stat.icon, path + ".icon", CardIconNames());
      data.stats.emplace_back(stat.name, stat.description, nullptr, stat.maxLevel, stat.baseValue,
                              stat.ceilValue, type);
      data.icons.push_back(stat.icon);
    }
    for (size_t i = 0; i < record.rows.size(); ++i) {
      const StatRowRecord& row = record.rows[i];
      const std::string path = At("rows", i);
      StatRowData out;
      out.statType = StatTypeFrom(row.statType, path + ".statType");
      const bool known = std::any_of(data.stats.begin(), data.stats.end(), [&](const auto& stat) {
        return stat.statType == out.statType;
      });
      if (!known) throw ConversionError(path + ".statType", "has no stat in \"stats\"");
      CheckRange(row.UITextMultiplier, -1e6, 1e6, path + ".UITextMultiplier");
      CheckRange(row.offset, 0, 1e6, path + ".offset");
      CheckRange(row.price, 0, 1e9, path + ".price");
      out.prefix = row.prefix;
      out.suffix = row.suffix;
      out.UITextMultiplier = row.UITextMultiplier;
      out.offset = row.offset;
      out.isUsingUnitText = row.isUsingUnitText;
      out.price = row.price;
      data.rows.push_back(out);
    }
    return data;
  });
}

CardsData ReadCardsData(std::string_view text, std::string_view file,
                        const std::vector<std::string_view>& iconNames) {
  return ReadDocument<CardsRecord>(text, file, [&iconNames](const CardsRecord& record) {
    CardsData data;
    if (record.name.empty()) throw ConversionError("name", "names the stored keys; it is missing");
    data.db._name = record.name;
    if (record.cards.empty()) throw ConversionError("cards", "needs at least one card");
    int previousRarity = 0;
    for (size_t i = 0; i < record.cards.size(); ++i) {
      const CardRecord& card = record.cards[i];
      const std::string path = At("cards", i);
      if (card.id != static_cast<int32_t>(i)) {
        throw ConversionError(
            path + ".id", "must equal the card's place in the list (" + std::to_string(i) + ")");
      }
      if (card.name.empty()) throw ConversionError(path + ".name", "is missing");
      const auto rarity = RarityFrom(card.rarity, path + ".rarity");
      if (static_cast<int>(rarity) < previousRarity) {
        throw ConversionError(path + ".rarity",
                              "is more common than the card before it; the list runs from common "
                              "to legendary");
      }
      previousRarity = static_cast<int>(rarity);
      const auto bits = StatBitsFrom(card.statType, path + ".statType");
      using Tarn::Cards::CardStatType;
      const auto needs = [&](CardStatType bit, const std::vector<float>& values,
                             const char* member) {
        if (Tarn::Cards::HasAll(bits, bit) && values.empty()) {
          throw ConversionError(path + "." + member, "needs a value per level");
        }
      };
      needs(CardStatType::damage, card.damage, "damage");
      needs(CardStatType::defence, card.defence, "defence");
      needs(CardStatType::effect, card.effect, "effect");
      CheckValues(card.damage, path + ".damage", 1000);
      CheckValues(card.defence, path + ".defence", 100);
      CheckValues(card.effect, path + ".effect", 100000);
      CheckRange(card.duration, 0, 3600, path + ".duration");
      CheckRange(card.coolDown, 0, 100, path + ".coolDown");
      CheckIcon(card.icon, path + ".icon", iconNames);
      Tarn::Cards::Card made(card.name, card.description, rarity, bits, card.damage, card.defence,
                             card.effect, card.duration, card.coolDown, nullptr);
      made.SetID(card.id);
      data.db.cards.push_back(std::move(made));
      data.icons.push_back(card.icon);
    }
    return data;
  });
}

const ShopData& LoadShopData() {
  static const ShopData data = LoadDocument(kShopFile, ReadShopData);
  return data;
}

const StatsData& LoadStatsData() {
  static const StatsData data = LoadDocument(kStatsFile, ReadStatsData);
  return data;
}

const CardsData& LoadCardsData() {
  static const CardsData data =
      LoadDocument(kCardsFile, [](std::string_view text, std::string_view file) {
        return ReadCardsData(text, file, CardIconNames());
      });
  return data;
}

}  // namespace content
