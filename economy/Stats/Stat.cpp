/*
 * Turns a stat's level into its effect and moves the level to and from the save. Load and Upgrade
 * both refresh effectMagnitude, the cached value that GetEffect returns.
 */
#include "economy/Stats/Stat.h"

#include <algorithm>

#include "persistence/SaveLoadManager.h"

namespace Tarn::Stats {

std::string_view StatTypeName(StatTypes type) {
  switch (type) {
    case StatTypes::Attack:
      return "Attack";
    case StatTypes::Defence:
      return "Defence";
    case StatTypes::Income:
      return "Income";
  }
  return "Attack";
}

Stat::Stat(std::string name, std::string description, engine::SpritePtr icon, int32_t maxLevel,
           float baseValue, float ceilValue, StatTypes statType)
    : statType(statType),
      baseValue(baseValue),
      ceilValue(ceilValue),
      maxLevel(maxLevel),
      name(std::move(name)),
      description(std::move(description)),
      icon(std::move(icon)) {}

float Stat::EffectAt(int32_t atLevel) const {
  // With base 0, ceiling 0.5 and maxLevel 10, level 4 gives 0.2 and level 11 stays at 0.5. A
  // maxLevel of 0 gives the ceiling.
  const float part =
      maxLevel != 0 ? static_cast<float>(atLevel) / static_cast<float>(maxLevel) : 1.0f;
  return baseValue + (ceilValue - baseValue) * std::clamp(part, 0.0f, 1.0f);
}

void Stat::Load() {
  level = SaveLoadManager::GetStat(StatTypeName(statType));
  effectMagnitude = EffectAt(level);
}

void Stat::Save() const {
  SaveLoadManager::SetStat(StatTypeName(statType), level);
}

void Stat::Upgrade() {
  ++level;
  effectMagnitude = EffectAt(level);
  Save();
}

void Stat::GetEffectValues(float& from, float& to) const {
  from = EffectAt(level);
  // At the maximum level both values are equal because EffectAt clamps.
  to = EffectAt(level + 1);
}

}  // namespace Tarn::Stats
