/*
 * Plain value records that describe themselves to generic code. Each struct's VisitFields hands a
 * visitor the document name and a reference for field after field, so the visitor can fill or
 * inspect a record without knowing its type. The EnumNames specialization at the end does the same
 * for the spawn sides, pairing values with their text. Fields start at 0, which is what remains
 * when a document leaves a member out; TuningChecks decides whether that is acceptable.
 */
#pragma once
// The per-stage configuration records of the enemy groups and the boss, read from the tuning
// documents (persistence/RemoteHelper.h) by member name. Field order is the documents' member
// order.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/EnumNames.h"

namespace EnemyGroupers {

// The sides around the player that may hold a group's spawn points.
enum class SpawnSides : int32_t { left = 1, right = 2, top = 4, bottom = 8 };

// Combines sides as bits: left | top is 1 | 4 = 5. That has no enumerator of its own but is still
// a valid value, because the enum's underlying type is fixed.
constexpr SpawnSides operator|(SpawnSides a, SpawnSides b) {
  return static_cast<SpawnSides>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// Picks out shared bits: 5 & 4 gives top, and 5 & 2 gives 0, which is no side. A scoped enum does
// not convert to bool, so compare the result with SpawnSides{}.
constexpr SpawnSides operator&(SpawnSides a, SpawnSides b) {
  return static_cast<SpawnSides>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

constexpr SpawnSides& operator|=(SpawnSides& a, SpawnSides b) {
  return a = a | b;
}

// A new field needs an entry in VisitFields, and normally a range in CheckEnemyGroup and a name in
// RequireGroupMembers.
struct EnemyGroupData {
  int32_t enemyIndex = 0;
  int32_t enemyCount = 0;
  float spawnDuration = 0;
  float firstSpawnDelay = 0;
  float enemyHP = 0;
  float enemyScale = 0;
  float enemyDamage = 0;
  float enemyRewardUpperBound = 0;
  float enemyRewardLowerBound = 0;
  float enemyRewardPossibility = 0;
  float enemySpeed = 0;
  // Must not be empty by the time CheckEnemyGroup sees it. Order and repeats are kept, and both
  // count in the comparison below.
  std::vector<SpawnSides> spawnSides;

  // Compares member by member and floats exactly, so a NaN makes a record unequal even to itself.
  bool operator==(const EnemyGroupData&) const = default;

  // Passes the fields as modifiable references, which is how a visitor can fill them; it therefore
  // cannot be called on a const record. A field left out here is invisible to visitors although it
  // still takes part in operator==.
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("enemyIndex", enemyIndex);
    field("enemyCount", enemyCount);
    field("spawnDuration", spawnDuration);
    field("firstSpawnDelay", firstSpawnDelay);
    field("enemyHP", enemyHP);
    field("enemyScale", enemyScale);
    field("enemyDamage", enemyDamage);
    field("enemyRewardUpperBound", enemyRewardUpperBound);
    field("enemyRewardLowerBound", enemyRewardLowerBound);
    field("enemyRewardPossibility", enemyRewardPossibility);
    field("enemySpeed", enemySpeed);
    field("spawnSides", spawnSides);
  }
};

// Mixes int32_t and float members, so a visitor has to accept both. CheckBoss holds the matching
// ranges.
struct BossData {
  int32_t bossIndex = 0;
  float bossHP = 0;
  float mevementSpeed = 0;  // sic: the documents spell the member this way
  float startTime = 0;
  float areaAttackDamage = 0;
  float areaAttackParticleSpeed = 0;
  float areaAttackDamageDuration = 0;
  float areaAttackDelayBetweenAttacks = 0;
  float areaAttackDamageImpulseDelay = 0;
  float areaAttackCount = 0;
  float areaAttackDelay = 0;
  int32_t areaAttackAimToPlayer = 0;
  float chargeAttackDamage = 0;
  float chargeRadius = 0;
  float chargeDelay = 0;
  float chargeChargeDelay = 0;
  float chargeSpeed = 0;
  float chargeDamageImpulseDelay = 0;
  int32_t chargeAimToPlayer = 0;
  int32_t chargeCount = 0;
  float touchDamage = 0;

  bool operator==(const BossData&) const = default;

  // Keep the order and the strings in step with the documents: renaming a C++ field is harmless,
  // but changing its string changes the member that is looked up.
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("bossIndex", bossIndex);
    field("bossHP", bossHP);
    field("mevementSpeed", mevementSpeed);
    field("startTime", startTime);
    field("areaAttackDamage", areaAttackDamage);
    field("areaAttackParticleSpeed", areaAttackParticleSpeed);
    field("areaAttackDamageDuration", areaAttackDamageDuration);
    field("areaAttackDelayBetweenAttacks", areaAttackDelayBetweenAttacks);
    field("areaAttackDamageImpulseDelay", areaAttackDamageImpulseDelay);
    field("areaAttackCount", areaAttackCount);
    field("areaAttackDelay", areaAttackDelay);
    field("areaAttackAimToPlayer", areaAttackAimToPlayer);
    field("chargeAttackDamage", chargeAttackDamage);
    field("chargeRadius", chargeRadius);
    field("chargeDelay", chargeDelay);
    field("chargeChargeDelay", chargeChargeDelay);
    field("chargeSpeed", chargeSpeed);
    field("chargeDamageImpulseDelay", chargeDamageImpulseDelay);
    field("chargeAimToPlayer", chargeAimToPlayer);
    field("chargeCount", chargeCount);
    field("touchDamage", touchDamage);
  }
};

}  // namespace EnemyGroupers

namespace engine::json {
// Specializations must sit in the namespace of the primary template, hence the reopened
// engine::json.
template <>
struct EnumNames<EnemyGroupers::SpawnSides> {
  using SpawnSides = EnemyGroupers::SpawnSides;
  static constexpr std::string_view typeName = "SpawnSides";
  // Marks the values as combinable bits, which works because each side is a distinct power of two.
  static constexpr bool flags = true;
  // The size is written by hand. A new side needs its pair and a larger count; a count raised
  // without a pair would leave an entry with value 0 and an empty name.
  static constexpr std::array<std::pair<SpawnSides, std::string_view>, 4> values{{
      {SpawnSides::left, "left"},
      {SpawnSides::right, "right"},
      {SpawnSides::top, "top"},
      {SpawnSides::bottom, "bottom"},
  }};
};
}  // namespace engine::json
