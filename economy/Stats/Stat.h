#pragma once
// One permanent stat bought between runs: a level from 0 to maxLevel whose effect grows in a
// straight line from baseValue to ceilValue (and stays there beyond). The level is stored under
// the stat's type name ("Attack", "Defence", "Income").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/EnumNames.h"
#include "engine/ui/Sprite.h"

namespace Tarn::Stats {

enum class StatTypes : int32_t { Attack = 0, Defence = 1, Income = 2 };

std::string_view StatTypeName(StatTypes type);

class Stat {
 public:
  Stat() = default;
  Stat(std::string name, std::string description, engine::SpritePtr icon, int32_t maxLevel,
       float baseValue, float ceilValue, StatTypes statType);

  // "Must be unique."
  StatTypes statType = StatTypes::Attack;
  float baseValue = 0;
  float ceilValue = 0;
  float effectMagnitude = 0;
  int32_t level = 0;
  int32_t maxLevel = 1;
  std::string name;
  std::string description;
  engine::SpritePtr icon;

  StatTypes StatType() const { return statType; }
  int32_t MaxLevel() const { return maxLevel; }
  int32_t Level() const { return level; }
  const std::string& Name() const { return name; }
  const std::string& Description() const { return description; }
  const engine::SpritePtr& Icon() const { return icon; }
  int32_t ID() const { return id_; }
  void Assign(int32_t id) { id_ = id; }

  // The effect at any level: base + (ceil - base) x clamp(level / maxLevel, 0, 1).
  float EffectAt(int32_t atLevel) const;

  void Init() { Load(); }
  void Load();
  void Save() const;
  // Not capped here: the row refuses a purchase at the maximum.
  void Upgrade();
  float GetEffect() const { return effectMagnitude; }
  // Effects at the current and at the next level.
  void GetEffectValues(float& from, float& to) const;

 private:
  int32_t id_ = 0;
};

}  // namespace Tarn::Stats

namespace engine::json {
template <>
struct EnumNames<Tarn::Stats::StatTypes> {
  static constexpr std::string_view typeName = "StatTypes";
  static constexpr std::array values{
      std::pair{Tarn::Stats::StatTypes::Attack, std::string_view("Attack")},
      std::pair{Tarn::Stats::StatTypes::Defence, std::string_view("Defence")},
      std::pair{Tarn::Stats::StatTypes::Income, std::string_view("Income")}};
};
}  // namespace engine::json
