#pragma once
// The game's only layer over the engine's key-value store. Every stored key of the game is
// written and read here, so this file is where the save format lives: the key names, defaults
// and encodings below must never change, or old saves read wrong.
//
// Encodings: bools are integers 1/0 (true only for a stored 1 unless noted); 64-bit values are
// decimal text, and text that is not a whole decimal number reads as the key's default; a
// presence flag is the key existing.
//
// Currency and stat arguments are the enumeration values' names ("Coins", "Attack", ...).
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/store/StoreBatch.h"

// The calendar day the game stores for "next day" rewards.
struct CalendarDate {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

class SaveLoadManager {
 public:
  // Key suffixes of the card database's records.
  static constexpr std::string_view cardLevels = "CardLevels";
  static constexpr std::string_view equippedCards = "EquippedCards";
  static constexpr std::string_view boughtCards = "BoughtCards";
  static constexpr std::string_view watchedRewardedForCards = "WatchedRewardedForCards";

  // The store behind every operation; nullptr goes back to a process-wide in-memory store.
  static void UseStore(engine::KeyValueStore* store);
  static engine::KeyValueStore& Store();
  // Every set made while the returned guard lives is committed with the others, all or none:
  //   { auto batch = SaveLoadManager::Batch(); ...sets that belong together... }
  [[nodiscard]] static engine::StoreBatch Batch();

  static void SetLastPlayedLevel(int32_t i);
  static int32_t GetLastPlayedLevel();
  // The counters that increase stay at INT32_MAX once there.
  static void IncreaseFakeLevel();
  static int32_t GetFakeLevel();
  static void SetSoundVolume(float i);
  static float GetSoundVolume();
  static void SetHapticState(bool i);
  static bool GetHapticState();

  static void SetPlayerXP(float xp);
  static float GetPlayerXP();
  static void SetPlayerLevel(int32_t level);
  static int32_t GetPlayerLevel();
  static void SetPlayerStats(int32_t level, float xp);
  static void GetStats(int32_t& level, float& xp);

  static void SetCurrency(std::string_view currency, int64_t amount);
  static int64_t GetCurrency(std::string_view currency);
  static void SetUpgradeLevel(std::string_view name, int32_t level);
  static int32_t GetUpgradeLevel(std::string_view name);
  static void SetStat(std::string_view stat, int32_t level);
  static int32_t GetStat(std::string_view stat);

  static void SetCardCounter(std::string_view key, int32_t count, int32_t level);
  static std::tuple<int32_t, int32_t> GetCardCounter(std::string_view key);  // (count, level)
  static void SetCardWatchedRewardedCount(std::string_view key, int32_t count);
  static int32_t GetCardWatchedRewardedCount(std::string_view key);

  static void SetBuff(std::string_view name, int32_t level);
  static int32_t GetBuff(std::string_view name);
  static void IncreaseIncrementalLevel(int32_t id);  // ids 0, 1, 2; any other id does nothing
  static int32_t GetIncrementalLevel(int32_t id);
  static int32_t GetRewardIndex(std::string_view currency);
  static void IncreaseRewardIndex(std::string_view currency);

  static void SetTime(int64_t time, std::string_view key);
  static int64_t GetTime(std::string_view key);
  static void SetDay(int32_t day, std::string_view key);
  static int32_t GetDay(std::string_view key);
  static void SetNextDay(const CalendarDate& dateTime);
  static std::optional<CalendarDate> GetNextDay();

  static void SetQuestItem(std::string_view name, float amount, int32_t level, bool isDaily);
  static std::tuple<float, int32_t> GetQuestItem(std::string_view name, bool isDaily);
  static void SetQuestIsCompleted(int32_t index, bool isCompleted, bool isBonus);
  static bool IsQuestCompleted(int32_t index, bool isBonus);
  static void SetRaid(std::string_view key, int32_t count, int32_t rewCount, int32_t level);
  // (count, rewCount, level)
  static std::tuple<int32_t, int32_t, int32_t> GetRaid(std::string_view key);
  static void SetPvpRewardCount(int32_t count);
  static int32_t GetPvpRewardCount();
  static void SetUnlockedCharacters(int32_t unlockedCharacters);
  static int32_t GetUnlockedCharacters();

  static void SetTutorial(int32_t tut);
  static int32_t GetTutorial();
  static void SetTutorial(std::string_view name, bool value);
  static bool GetTutorial(std::string_view name);
  static void SetHP(float hp);
  static float GetHP();
  static void SetPurchaseUnit(std::string_view key, int32_t value);
  static int32_t GetPurchaseUnit(std::string_view key);
  static void SetUnlocked(std::string_view key);
  static bool IsUnlocked(std::string_view key);  // the key exists, whatever its value
  static void SetAutoMerge(bool value);
  static bool GetAutoMerge();
  static void SetWave(int32_t wave);
  static int32_t GetWave();
  static void SetLevel(int32_t wave);
  static int32_t GetLevel();
  static void SetPurchasable(int32_t id, int32_t level, int64_t price);
  static std::tuple<int32_t, int64_t> GetPurchasable(int32_t id);  // (level, price)
  static void SetLastInterstitialTime(float lastInterTime);
  static float GetLastInterstitialTime();
  static void SetRateUsShowed();
  static bool IsRateUsShowed();
};
