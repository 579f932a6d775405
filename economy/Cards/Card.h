#pragma once
// One collectible card: rarity, which values it carries (damage, defence, ...), per-level
// values, and the player's progress with it (upgrade level and copies collected towards the
// next level). The designer values live in the card table; level and copies in the save.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/EnumNames.h"
#include "engine/ui/Sprite.h"

namespace Tarn::Cards {

enum class CardRarity : int32_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };
inline constexpr int kRarityCount = 5;

// Flags: a card's StatType is any combination.
enum class CardStatType : int32_t {
  None = 0,
  damage = 1,
  defence = 2,
  duration = 4,
  coolDown = 8,
  effect = 16,
  count = 32,
};
constexpr CardStatType operator|(CardStatType a, CardStatType b) {
  return static_cast<CardStatType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasAll(CardStatType set, CardStatType bits) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(bits)) == static_cast<int32_t>(bits);
}

std::string_view RarityName(CardRarity rarity);

class Card {
 public:
  using Values = std::shared_ptr<const std::vector<float>>;

  // Stored per card in database order.
  struct SaveUnit {
    int32_t id = 0;
    int32_t count = 0;
    int32_t level = 0;

    SaveUnit() = default;
    SaveUnit(int32_t id, int32_t count, int32_t level) : id(id), count(count), level(level) {}
    // (count, level)
    std::tuple<int32_t, int32_t> Deconstruct() const { return {count, level}; }

    template <class Visitor>
    void VisitFields(Visitor&& field) {
      field("id", id);
      field("count", count);
      field("level", level);
    }
  };

  Card() = default;
  Card(std::string name, std::string description, CardRarity rarity, CardStatType statType,
       std::vector<float> damage, std::vector<float> defence, std::vector<float> effect,
       float duration, float coolDown, engine::SpritePtr icon);
  // A copy of `other` with new per-level values, duration and cooldown.
  Card(const Card& other, Values damage, Values defence, Values effect, float duration,
       float coolDown);
  // Copies every field but IsEquipped; the per-level arrays are shared.
  Card(const Card& other);
  Card& operator=(const Card& other) = default;
  Card Clone() const { return Card(*this); }

  int32_t ID() const { return _id; }
  void SetID(int32_t id) { _id = id; }
  CardRarity Rarity() const { return _rarity; }
  CardStatType StatType() const { return _statType; }
  const std::string& Name() const { return _name; }
  const std::string& Description() const { return _description; }
  // The value at the card's level (clamped to the table), 0 for an empty table.
  float Damage() const { return At(_damage); }
  float Defence() const { return At(_defence); }
  float Effect() const { return At(_effect); }
  float Duration() const { return _duration; }
  float CoolDown() const { return _coolDown; }
  const engine::SpritePtr& Icon() const { return _icon; }
  void SetIcon(engine::SpritePtr icon) { _icon = std::move(icon); }
  int32_t Level() const { return _level; }
  int32_t CardCount() const { return _cardCount; }

  // Never obtained.
  bool IsLocked() const { return _level == 0 && _cardCount == 0; }
  bool IsEquipped = false;

  void AddCard(int32_t amount) { _cardCount += amount; }
  // Spends `needed` copies for a level; nothing when maxed out or `needed` is 0 or not met.
  void LevelUp(int32_t needed, bool maxedOut);
  SaveUnit GetSaveUnit() const { return {_id, _cardCount, _level}; }
  // None: level 0 and no copies.
  void Load(const SaveUnit* saved);

  // Same card: same ID.
  friend bool operator==(const Card& a, const Card& b) { return a._id == b._id; }

 private:
  float At(const Values& values) const;

  int32_t _id = 0;
  CardRarity _rarity = CardRarity::Common;
  CardStatType _statType = CardStatType::None;
  std::string _name;
  std::string _description;
  Values _damage;
  Values _defence;
  Values _effect;
  float _duration = 0;
  float _coolDown = 0;
  engine::SpritePtr _icon;
  int32_t _level = 0;
  int32_t _cardCount = 0;
};

// Equality of possibly absent cards: both absent, or both present with the same ID.
inline bool SameCard(const Card* a, const Card* b) {
  if (!a || !b) return a == b;
  return *a == *b;
}

}  // namespace Tarn::Cards

namespace engine::json {
template <>
struct EnumNames<Tarn::Cards::CardRarity> {
  static constexpr std::string_view typeName = "CardRarity";
  static constexpr std::array values{
      std::pair{Tarn::Cards::CardRarity::Common, std::string_view("Common")},
      std::pair{Tarn::Cards::CardRarity::Uncommon, std::string_view("Uncommon")},
      std::pair{Tarn::Cards::CardRarity::Rare, std::string_view("Rare")},
      std::pair{Tarn::Cards::CardRarity::Epic, std::string_view("Epic")},
      std::pair{Tarn::Cards::CardRarity::Legendary, std::string_view("Legendary")}};
};
template <>
struct EnumNames<Tarn::Cards::CardStatType> {
  static constexpr std::string_view typeName = "CardStatType";
  static constexpr std::array values{
      std::pair{Tarn::Cards::CardStatType::damage, std::string_view("damage")},
      std::pair{Tarn::Cards::CardStatType::defence, std::string_view("defence")},
      std::pair{Tarn::Cards::CardStatType::duration, std::string_view("duration")},
      std::pair{Tarn::Cards::CardStatType::coolDown, std::string_view("coolDown")},
      std::pair{Tarn::Cards::CardStatType::effect, std::string_view("effect")},
      std::pair{Tarn::Cards::CardStatType::count, std::string_view("count")}};
  static constexpr bool flags = true;
};
}  // namespace engine::json
