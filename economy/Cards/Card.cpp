/*
 * Implements card construction, the per-level value lookup and upgrade progress. The value arrays
 * are moved once into shared constant storage, so copies of a card point at the same arrays while
 * each keeps its own level and copy count. Damage, Defence and Effect all read through At, which
 * uses the level that LevelUp and Load set.
 */
#include "economy/Cards/Card.h"

#include <algorithm>

namespace Tarn::Cards {

std::string_view RarityName(CardRarity rarity) {
  switch (rarity) {
    case CardRarity::Common:
      return "Common";
    case CardRarity::Uncommon:
      return "Uncommon";
    case CardRarity::Rare:
      return "Rare";
    case CardRarity::Epic:
      return "Epic";
    case CardRarity::Legendary:
      return "Legendary";
  }
  return "Common";
}

namespace {
Card::Values Share(std::vector<float> values) {
  return std::make_shared<const std::vector<float>>(std::move(values));
}
}  // namespace

Card::Card(std::string name, std::string description, CardRarity rarity, CardStatType statType,
           std::vector<float> damage, std::vector<float> defence, std::vector<float> effect,
           float duration, float coolDown, engine::SpritePtr icon)
    : _rarity(rarity),
      _statType(statType),
      _name(std::move(name)),
      _description(std::move(description)),
      _damage(Share(std::move(damage))),
      _defence(Share(std::move(defence))),
      _effect(Share(std::move(effect))),
      _duration(duration),
      _coolDown(coolDown),
      _icon(std::move(icon)) {}

Card::Card(const Card& other, Values damage, Values defence, Values effect, float duration,
           float coolDown)
    : Card(other) {
  _damage = std::move(damage);
  _defence = std::move(defence);
  _effect = std::move(effect);
  _duration = duration;
  _coolDown = coolDown;
}

// Written out by hand so that IsEquipped falls back to false in the copy. A field added to the
// class must be added here too, or copies lose it. Assignment does copy the flag.
Card::Card(const Card& other)
    : _id(other._id),
      _rarity(other._rarity),
      _statType(other._statType),
      _name(other._name),
      _description(other._description),
      _damage(other._damage),
      _defence(other._defence),
      _effect(other._effect),
      _duration(other._duration),
      _coolDown(other._coolDown),
      _icon(other._icon),
      _level(other._level),
      _cardCount(other._cardCount) {}

float Card::At(const Values& values) const {
  if (!values || values->empty()) return 0.0f;
  // Level 5 with three values reads index 2. The empty case has to return earlier, as `last` would
  // be -1 and the clamp bounds reversed.
  const auto last = static_cast<int32_t>(values->size()) - 1;
  return (*values)[static_cast<size_t>(std::clamp(_level, 0, last))];
}

void Card::LevelUp(int32_t needed, bool maxedOut) {
  if (maxedOut || needed == 0) return;
  if (_cardCount >= needed) {
    // One level per call: 7 copies with 4 needed leave 3 copies and one more level.
    ++_level;
    _cardCount -= needed;
  }
}

void Card::Load(const SaveUnit* saved) {
  _level = saved ? saved->level : 0;
  _cardCount = saved ? saved->count : 0;
}

}  // namespace Tarn::Cards
