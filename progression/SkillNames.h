/*
 * Links skill identifiers and their texts in both directions through one compile-time table.
 * ToString, SkillNameFromString and the JSON name lookup all draw on that table, so they cannot
 * disagree. The texts also decide file names: the database loader parses index entries with
 * SkillNameFromString, then builds each table's path from ToString, so changing a text changes the
 * file that is looked for.
 */
#pragma once
// The identifier of every skill. The numbers are stable: data and saves may carry them.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/json/EnumNames.h"

namespace Skills {

// A new skill takes the next free number, 21 after CollectRange, and needs a row in the table
// below as well.
enum class SkillNames : int32_t {
  // The database loader refuses this value in the index, and the skill manager reads it as having
  // no chosen first card.
  None = -1,
  // It has a text and therefore parses, yet the database loader rejects it just like None.
  Speed = 0,
  SkyPunch = 1,
  SpinningDefensivePunches = 2,
  StraightProjectilePunches = 3,
  PowerShield = 4,
  RicochetPunch = 5,
  WormPunch = 6,
  DiggerPunch = 7,
  FireGrenade = 8,
  TotalHP = 9,
  HPRegen = 10,
  Damage = 11,
  AttackSpeed = 12,
  AttackRange = 13,
  CoolDownReduction = 14,
  SkillDamage = 15,
  XPBoost = 16,
  MoneyBoost = 17,
  SpeedBoost = 18,
  FreezeGrenade = 19,
  CollectRange = 20,
};

// The array length is deduced from the rows, so forgetting one still compiles: ToString would then
// answer "?" for that skill and its text would not parse.
inline constexpr std::array kSkillNameTexts{
    std::pair{SkillNames::None, std::string_view("None")},
    std::pair{SkillNames::Speed, std::string_view("Speed")},
    std::pair{SkillNames::SkyPunch, std::string_view("SkyPunch")},
    std::pair{SkillNames::SpinningDefensivePunches, std::string_view("SpinningDefensivePunches")},
    std::pair{SkillNames::StraightProjectilePunches, std::string_view("StraightProjectilePunches")},
    std::pair{SkillNames::PowerShield, std::string_view("PowerShield")},
    std::pair{SkillNames::RicochetPunch, std::string_view("RicochetPunch")},
    std::pair{SkillNames::WormPunch, std::string_view("WormPunch")},
    std::pair{SkillNames::DiggerPunch, std::string_view("DiggerPunch")},
    std::pair{SkillNames::FireGrenade, std::string_view("FireGrenade")},
    std::pair{SkillNames::TotalHP, std::string_view("TotalHP")},
    std::pair{SkillNames::HPRegen, std::string_view("HPRegen")},
    std::pair{SkillNames::Damage, std::string_view("Damage")},
    std::pair{SkillNames::AttackSpeed, std::string_view("AttackSpeed")},
    std::pair{SkillNames::AttackRange, std::string_view("AttackRange")},
    std::pair{SkillNames::CoolDownReduction, std::string_view("CoolDownReduction")},
    std::pair{SkillNames::SkillDamage, std::string_view("SkillDamage")},
    std::pair{SkillNames::XPBoost, std::string_view("XPBoost")},
    std::pair{SkillNames::MoneyBoost, std::string_view("MoneyBoost")},
    std::pair{SkillNames::SpeedBoost, std::string_view("SpeedBoost")},
    std::pair{SkillNames::FreezeGrenade, std::string_view("FreezeGrenade")},
    std::pair{SkillNames::CollectRange, std::string_view("CollectRange")},
};

// The name as written in data and in the log ("AttackRange"); "?" for a value with no name.
constexpr std::string_view ToString(SkillNames name) {
  for (const auto& [value, text] : kSkillNameTexts) {
    if (value == name) return text;
  }
  return "?";
}

// Exact, case-sensitive: a data file that misspells a skill should be told so.
constexpr std::optional<SkillNames> SkillNameFromString(std::string_view text) {
  // Here the second binding is the text and the first the identifier, the reverse of what the
  // names might suggest.
  for (const auto& [value, name] : kSkillNameTexts) {
    if (name == text) return value;
  }
  // Empty text ends up here too, as does "damage", because the table spells it "Damage".
  return std::nullopt;
}

}  // namespace Skills

namespace engine::json {
// The specialization must be visible before any code converts a SkillNames value, or the primary
// template would be picked.
template <>
struct EnumNames<Skills::SkillNames> {
  static constexpr std::string_view typeName = "SkillNames";
  static constexpr auto values = Skills::kSkillNameTexts;
};
}  // namespace engine::json
