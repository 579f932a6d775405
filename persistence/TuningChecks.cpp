/*
 * Turns tuning records that would break a stage into errors naming the offending member. The work
 * is split in two: the Require functions look at the raw JSON for absent members, and the Check
 * functions look at the filled record for values out of range. Both are needed, because an absent
 * member reads 0 and 0 lies inside many of the ranges. Nothing is clamped or repaired and no state
 * is kept; the first failure throws, so the order of the calls decides which problem gets
 * reported.
 */
#include "persistence/TuningChecks.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "engine/json/Records.h"

using engine::json::ConversionError;

namespace TuningChecks {
namespace {

// Joins with a dot even when path is empty, so a nameless root gives ".enemyHP".
std::string Member(const std::string& path, std::string_view name) {
  return path + "." + std::string(name);
}

// The stream's default format keeps six significant digits, so 3600 prints as "3600" but a limit
// of 1e9 as "1e+09".
std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// min <= value <= max; NaN never is.
void CheckRange(double value, double min, double max, const std::string& path,
                std::string_view name) {
  // Written as the accepting test, because a NaN compares false and falls through to the throw;
  // testing for value < min || value > max would let it pass. The int32_t and float fields widen
  // to double without loss.
  if (value >= min && value <= max) return;
  throw ConversionError(Member(path, name), "is " + Number(value) + ", must be from " +
                                                Number(min) + " to " + Number(max));
}

// min < value <= max: speeds, health and radii of 0 would freeze or hide what they drive.
void CheckAbove(double value, double min, double max, const std::string& path,
                std::string_view name) {
  // The lower bound is exclusive: an enemySpeed of 0 fails with "is 0, must be above 0 and at most
  // 100", while exactly 100 passes.
  if (value > min && value <= max) return;
  throw ConversionError(Member(path, name), "is " + Number(value) + ", must be above " +
                                                Number(min) + " and at most " + Number(max));
}

// Tests presence, not type or value. Names are tried in the order given and the first absent one
// is thrown.
void RequireMembers(const engine::json::Json& record, const std::string& path,
                    std::initializer_list<std::string_view> names) {
  if (!record.is_object()) return;  // the record reader has refused it already
  for (std::string_view name : names) {
    const engine::json::Json* member = engine::json::detail::FindMember(record, name);
    // An explicit null counts as absent, so writing null is no way around a required member.
    if (!member || member->is_null()) throw ConversionError(Member(path, name), "is missing");
  }
}

constexpr double kMaxSeconds = 3600;  // one hour: longer than any stage is played
constexpr double kMaxSpeed = 100;     // metres a second; the player runs at about 5
constexpr double kMaxDamage = 1e6;
constexpr double kMaxHealth = 1e9;
constexpr double kMaxAttackCount = 100;  // projectiles or charges in one attack
constexpr int kMaxLookIndex = 255;       // looks are clamped to the last one the stage has

}  // namespace

// Expects the record to be filled already. Counts, delays and damage may be 0, while health, scale
// and speed may not.
void CheckEnemyGroup(const EnemyGroupers::EnemyGroupData& group, const std::string& path) {
  CheckRange(group.enemyIndex, 0, kMaxLookIndex, path, "enemyIndex");
  // Every unit of a group lives at once at worst; a few thousand is what a frame can carry.
  CheckRange(group.enemyCount, 0, 5000, path, "enemyCount");
  CheckRange(group.spawnDuration, 0, kMaxSeconds, path, "spawnDuration");
  CheckRange(group.firstSpawnDelay, 0, kMaxSeconds, path, "firstSpawnDelay");
  CheckAbove(group.enemyHP, 0, kMaxHealth, path, "enemyHP");
  CheckAbove(group.enemyScale, 0, 20, path, "enemyScale");
  CheckRange(group.enemyDamage, 0, kMaxDamage, path, "enemyDamage");
  CheckRange(group.enemyRewardUpperBound, 0, 1000, path, "enemyRewardUpperBound");
  CheckRange(group.enemyRewardLowerBound, 0, 1000, path, "enemyRewardLowerBound");
  // A fraction, not a percentage: 0.25 passes and 25 is refused.
  CheckRange(group.enemyRewardPossibility, 0, 1, path, "enemyRewardPossibility");
  CheckAbove(group.enemySpeed, 0, kMaxSpeed, path, "enemySpeed");
  // The group needs somewhere to spawn, and an empty list has no number for a range check to
  // catch.
  if (group.spawnSides.empty()) {
    throw ConversionError(Member(path, "spawnSides"), "names no side to spawn on");
  }
}

// The name strings must match the document's spelling, "mevementSpeed" included, so that the error
// points at text a designer can find.
void CheckBoss(const EnemyGroupers::BossData& boss, const std::string& path) {
  CheckRange(boss.bossIndex, 0, kMaxLookIndex, path, "bossIndex");
  CheckAbove(boss.bossHP, 0, kMaxHealth, path, "bossHP");
  CheckAbove(boss.mevementSpeed, 0, kMaxSpeed, path, "mevementSpeed");
  CheckRange(boss.startTime, 0, kMaxSeconds, path, "startTime");
  CheckRange(boss.areaAttackDamage, 0, kMaxDamage, path, "areaAttackDamage");
  CheckAbove(boss.areaAttackParticleSpeed, 0, kMaxSpeed, path, "areaAttackParticleSpeed");
  // Zero has to stay legal here and for areaAttackDelay, since RequireBossMembers lets a document
  // omit both.
  CheckRange(boss.areaAttackDamageDuration, 0, 60, path, "areaAttackDamageDuration");
  CheckRange(boss.areaAttackDelayBetweenAttacks, 0, 60, path, "areaAttackDelayBetweenAttacks");
  CheckRange(boss.areaAttackDamageImpulseDelay, 0, 60, path, "areaAttackDamageImpulseDelay");
  // A float the boss truncates to its count, so 3.9 is 3 projectiles.
  CheckRange(boss.areaAttackCount, 0, kMaxAttackCount, path, "areaAttackCount");
  CheckRange(boss.areaAttackDelay, 0, 60, path, "areaAttackDelay");
  // An int32_t field, so the range leaves just the values 0 and 1; chargeAimToPlayer works the
  // same way.
  CheckRange(boss.areaAttackAimToPlayer, 0, 1, path, "areaAttackAimToPlayer");
  CheckRange(boss.chargeAttackDamage, 0, kMaxDamage, path, "chargeAttackDamage");
  CheckAbove(boss.chargeRadius, 0, 50, path, "chargeRadius");
  CheckRange(boss.chargeDelay, 0, 60, path, "chargeDelay");
  CheckRange(boss.chargeChargeDelay, 0, 60, path, "chargeChargeDelay");
  CheckAbove(boss.chargeSpeed, 0, kMaxSpeed, path, "chargeSpeed");
  CheckRange(boss.chargeDamageImpulseDelay, 0, 60, path, "chargeDamageImpulseDelay");
  CheckRange(boss.chargeAimToPlayer, 0, 1, path, "chargeAimToPlayer");
  CheckRange(boss.chargeCount, 0, kMaxAttackCount, path, "chargeCount");
  CheckRange(boss.touchDamage, 0, kMaxDamage, path, "touchDamage");
}

// Checks the members one by one first, then the price they produce together, since values that are
// fine alone can multiply past what a coin count holds.
void CheckIncrementalUnit(const RemoteHelper::IncrementalUnit& unit, const std::string& path) {
  CheckRange(unit.maxLevel, 0, 1000, path, "maxLevel");
  CheckRange(unit.offset, -1e6, 1e6, path, "offset");
  CheckRange(unit.price, 0, 1e12, path, "price");
  CheckRange(unit.effectAmplitude, -1e6, 1e6, path, "effectAmplitude");
  // At least 1, so the price never falls as the level rises.
  CheckRange(unit.priceMultiplier, 1, 10, path, "priceMultiplier");
  // Coins are 64-bit: the last level's price must be one a wallet can hold.
  const double lastPrice =
      static_cast<double>(unit.price) * std::pow(unit.priceMultiplier, unit.maxLevel);
  // With price 100 and multiplier 2, level 50 costs about 1.1e17 and passes, but level 60 costs
  // about 1.2e20, above the limit of about 9.2e18, and is refused. The negated comparison also
  // refuses a power that overflowed to infinity, and the NaN that a price of 0 times infinity
  // gives.
  if (!(lastPrice <= static_cast<double>(std::numeric_limits<int64_t>::max()))) {
    throw ConversionError(Member(path, "priceMultiplier"),
                          "makes the price of level " + std::to_string(unit.maxLevel) + " " +
                              Number(lastPrice) + ", more coins than a wallet holds");
  }
}

// Lists every member EnemyGroupData visits; a member added there should be added here too unless 0
// is an acceptable reading for it.
void RequireGroupMembers(const engine::json::Json& record, const std::string& path) {
  RequireMembers(record, path,
                 {"enemyIndex", "enemyCount", "spawnDuration", "firstSpawnDelay", "enemyHP",
                  "enemyScale", "enemyDamage", "enemyRewardUpperBound", "enemyRewardLowerBound",
                  "enemyRewardPossibility", "enemySpeed", "spawnSides"});
}

// The built-in documents leave out areaAttackDelay and areaAttackDamageDuration, which read 0.
void RequireBossMembers(const engine::json::Json& record, const std::string& path) {
  // Adding either of those two to this list would make documents that omit them fail to load.
  RequireMembers(
      record, path,
      {"bossIndex", "bossHP", "mevementSpeed", "startTime", "areaAttackDamage",
       "areaAttackParticleSpeed", "areaAttackDelayBetweenAttacks", "areaAttackDamageImpulseDelay",
       "areaAttackCount", "areaAttackAimToPlayer", "chargeAttackDamage", "chargeRadius",
       "chargeDelay", "chargeChargeDelay", "chargeSpeed", "chargeDamageImpulseDelay",
       "chargeAimToPlayer", "chargeCount", "touchDamage"});
}

// An omitted offset, price, maxLevel or effectAmplitude would read 0 and pass
// CheckIncrementalUnit, so absence has to be caught on the JSON itself.
void RequireIncrementalUnitMembers(const engine::json::Json& record, const std::string& path) {
  RequireMembers(record, path,
                 {"maxLevel", "offset", "price", "effectAmplitude", "priceMultiplier"});
}

}  // namespace TuningChecks
