/*
 * Maps each saved value of the game to a key and an encoding in the engine's key-value store. The
 * methods are static and hold no data: each call fetches the current store, builds its key and
 * reads or writes at once. Setters that write several keys do so one after another, so callers
 * that need them committed together hold a Batch around the call. Getters supply the default for a
 * key that was never written, and where that default is -1 it lets callers tell "never saved" from
 * a real 0.
 */
#include "persistence/SaveLoadManager.h"

#include <charconv>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>

#include "engine/store/CurrentStore.h"
#include "engine/store/KeyValueStore.h"

namespace {

// Looked up on every call rather than kept, so a change made by UseStore applies from the next
// operation on.
engine::KeyValueStore& S() {
  return SaveLoadManager::Store();
}

// Joins the parts with no separator, so underscores belong to the parts themselves: "_", "shop"
// and "_time" give "_shop_time". Adding or dropping one would make existing saves unreachable.
std::string Key(std::initializer_list<std::string_view> parts) {
  std::string key;
  for (std::string_view part : parts) key.append(part);
  return key;
}

std::string Number(int32_t value) {
  return std::to_string(value);
}

int32_t Flag(bool value) {
  return value ? 1 : 0;
}

void SetInt64(std::string_view key, int64_t value) {
  // Decimal text carries the full 64-bit range exactly; GetInt64 is the matching reader.
  S().SetString(key, std::to_string(value));
}

// Only a whole decimal number counts; anything else is treated as never written.
int64_t GetInt64(std::string_view key, int64_t defaultValue) {
  const std::string text = S().GetString(key);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed. Empty or overflowing text sets error, while "12abc" parses as 12
  // without one and is caught only because end stops before the text does. A leading space or plus
  // sign is refused too; a minus sign is accepted.
  if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
  return value;
}

// The stored counters only ever count up; at the top of their range they stay there rather than
// wrap to a negative stage or level.
int32_t OneMore(int32_t counter) {
  return counter == std::numeric_limits<int32_t>::max() ? counter : counter + 1;
}

// Incremental upgrades 0, 1, 2 live under "incremental1" .. "incremental3".
std::optional<std::string> IncrementalKey(int32_t id) {
  // Returning no key for other ids lets the callers ignore them instead of touching a key outside
  // the three.
  if (id < 0 || id > 2) return std::nullopt;
  return "incremental" + Number(id + 1);
}

}  // namespace

void SaveLoadManager::UseStore(engine::KeyValueStore* store) {
  engine::UseCurrentStore(store);
}

engine::KeyValueStore& SaveLoadManager::Store() {
  return engine::CurrentStore();
}

engine::StoreBatch SaveLoadManager::Batch() {
  // The batch is opened on the store in use at the time of this call.
  return engine::StoreBatch(Store());
}

void SaveLoadManager::SetLastPlayedLevel(int32_t i) {
  S().SetInt("lastPlayedLevel", i);
}

int32_t SaveLoadManager::GetLastPlayedLevel() {
  return S().HasKey("lastPlayedLevel") ? S().GetInt("lastPlayedLevel") : 1;
}

void SaveLoadManager::IncreaseFakeLevel() {
  // The getter's default counts as the starting value, so the first increase on a fresh save
  // writes 2.
  S().SetInt("fakeLevel", OneMore(GetFakeLevel()));
}

int32_t SaveLoadManager::GetFakeLevel() {
  return S().HasKey("fakeLevel") ? S().GetInt("fakeLevel") : 1;
}

void SaveLoadManager::SetSoundVolume(float i) {
  S().SetFloat("soundVolume", i);
}

float SaveLoadManager::GetSoundVolume() {
  return S().HasKey("soundVolume") ? S().GetFloat("soundVolume") : 1.0f;
}

void SaveLoadManager::SetHapticState(bool i) {
  S().SetInt("hapticState", Flag(i));
}

bool SaveLoadManager::GetHapticState() {
  // A missing key means on, unlike the other flags here; once written, only 1 reads as on.
  return !S().HasKey("hapticState") || S().GetInt("hapticState") == 1;
}

void SaveLoadManager::SetPlayerXP(float xp) {
  S().SetFloat("playerXP", xp);
}

float SaveLoadManager::GetPlayerXP() {
  return S().GetFloat("playerXP", 0);
}

void SaveLoadManager::SetPlayerLevel(int32_t level) {
  S().SetInt("playerLevel", level);
}

int32_t SaveLoadManager::GetPlayerLevel() {
  return S().GetInt("playerLevel", 0);
}

void SaveLoadManager::SetPlayerStats(int32_t level, float xp) {
  // These are the same two keys that SetPlayerLevel and SetPlayerXP write, so the separate and
  // combined setters overwrite each other.
  S().SetInt("playerLevel", level);
  S().SetFloat("playerXP", xp);
}

void SaveLoadManager::GetStats(int32_t& level, float& xp) {
  // An unwritten level reads as 1 here but as 0 through GetPlayerLevel, so on a fresh save the
  // result depends on which getter is called.
  level = S().GetInt("playerLevel", 1);
  xp = S().GetFloat("playerXP", 0);
}

void SaveLoadManager::SetCurrency(std::string_view currency, int64_t amount) {
  // "Coins" is stored under "Currency_Coins", so renaming a currency would orphan its saved
  // amount.
  SetInt64(Key({"Currency_", currency}), amount);
}

int64_t SaveLoadManager::GetCurrency(std::string_view currency) {
  return GetInt64(Key({"Currency_", currency}), 0);
}

void SaveLoadManager::SetUpgradeLevel(std::string_view name, int32_t level) {
  S().SetInt(Key({"_incremental_", name}), level);
}

int32_t SaveLoadManager::GetUpgradeLevel(std::string_view name) {
  return S().GetInt(Key({"_incremental_", name}), 0);
}

void SaveLoadManager::SetStat(std::string_view stat, int32_t level) {
  S().SetInt(Key({"Stat_", stat}), level);
}

int32_t SaveLoadManager::GetStat(std::string_view stat) {
  return S().GetInt(Key({"Stat_", stat}), 0);
}

void SaveLoadManager::SetCardCounter(std::string_view key, int32_t count, int32_t level) {
  // The caller's key comes first and the suffix follows directly: key "Archer" uses "Archercount"
  // and "Archerlevel".
  S().SetInt(Key({key, "count"}), count);
  S().SetInt(Key({key, "level"}), level);
}

std::tuple<int32_t, int32_t> SaveLoadManager::GetCardCounter(std::string_view key) {
  return {S().GetInt(Key({key, "count"}), 0), S().GetInt(Key({key, "level"}), 0)};
}

void SaveLoadManager::SetCardWatchedRewardedCount(std::string_view key, int32_t count) {
  S().SetInt(Key({"_watchedRewardedFor_", key}), count);
}

int32_t SaveLoadManager::GetCardWatchedRewardedCount(std::string_view key) {
  return S().GetInt(Key({"_watchedRewardedFor_", key}), 0);
}

void SaveLoadManager::SetBuff(std::string_view name, int32_t level) {
  S().SetInt(Key({"Buff_", name}), level);
}

int32_t SaveLoadManager::GetBuff(std::string_view name) {
  return S().GetInt(Key({"Buff_", name}), 0);
}

void SaveLoadManager::IncreaseIncrementalLevel(int32_t id) {
  // An id outside 0 to 2 has no key, so nothing is read or written for it.
  if (const auto key = IncrementalKey(id)) S().SetInt(*key, OneMore(GetIncrementalLevel(id)));
}

int32_t SaveLoadManager::GetIncrementalLevel(int32_t id) {
  const auto key = IncrementalKey(id);
  return key ? S().GetInt(*key, 0) : 0;
}

int32_t SaveLoadManager::GetRewardIndex(std::string_view currency) {
  // The currency leads the key here, as in "CoinsRewardIndex", whereas the amount's key puts it
  // last.
  return S().GetInt(Key({currency, "RewardIndex"}), 0);
}

void SaveLoadManager::IncreaseRewardIndex(std::string_view currency) {
  S().SetInt(Key({currency, "RewardIndex"}), OneMore(GetRewardIndex(currency)));
}

void SaveLoadManager::SetTime(int64_t time, std::string_view key) {
  SetInt64(Key({"_", key, "_time"}), time);
}

int64_t SaveLoadManager::GetTime(std::string_view key) {
  // Returns -1 both for a time never saved and for text that is not a whole number.
  return GetInt64(Key({"_", key, "_time"}), -1);
}

void SaveLoadManager::SetDay(int32_t day, std::string_view key) {
  S().SetInt(Key({"_dayCount", key}), day);
}

int32_t SaveLoadManager::GetDay(std::string_view key) {
  return S().GetInt(Key({"_dayCount", key}), -1);
}

void SaveLoadManager::SetNextDay(const CalendarDate& dateTime) {
  // The three parts are separate keys, and GetNextDay judges whether a date exists by the day
  // alone. Wrap this in a Batch where a half-written date would matter.
  S().SetInt("next_day", dateTime.day);
  S().SetInt("next_month", dateTime.month);
  S().SetInt("next_year", dateTime.year);
}

std::optional<CalendarDate> SaveLoadManager::GetNextDay() {
  const int32_t day = S().GetInt("next_day", -1);
  // The day doubles as the presence mark, since -1 is no calendar day; a missing month or year
  // reads as 0 and does not make the date absent.
  if (day == -1) return std::nullopt;
  return CalendarDate{S().GetInt("next_year", 0), S().GetInt("next_month", 0), day};
}

void SaveLoadManager::SetQuestItem(std::string_view name, float amount, int32_t level,
                                   bool isDaily) {
  // The level argument is dropped for a daily quest, so saving daily progress cannot overwrite the
  // level of the normal quest with that name.
  if (isDaily) {
    S().SetFloat(Key({"daily_quest_", name, "_amount"}), amount);
    return;
  }
  S().SetFloat(Key({"_quest_", name, "_amount"}), amount);
  S().SetInt(Key({"_quest_", name, "_level"}), level);
}

// Daily quests keep no level of their own; they read the normal quest's level key.
std::tuple<float, int32_t> SaveLoadManager::GetQuestItem(std::string_view name, bool isDaily) {
  const std::string amountKey =
      isDaily ? Key({"daily_quest_", name, "_amount"}) : Key({"_quest_", name, "_amount"});
  return {S().GetFloat(amountKey, 0), S().GetInt(Key({"_quest_", name, "_level"}), 0)};
}

void SaveLoadManager::SetQuestIsCompleted(int32_t index, bool isCompleted, bool isBonus) {
  // Bonus and normal quests count separately: index 3 is "bonus_quest_3" or "quest_3". Reader and
  // writer must pass the same isBonus to meet at one key.
  S().SetInt(Key({isBonus ? "bonus_quest_" : "quest_", Number(index)}), Flag(isCompleted));
}

bool SaveLoadManager::IsQuestCompleted(int32_t index, bool isBonus) {
  return S().GetInt(Key({isBonus ? "bonus_quest_" : "quest_", Number(index)}), 0) == 1;
}

void SaveLoadManager::SetRaid(std::string_view key, int32_t count, int32_t rewCount,
                              int32_t level) {
  S().SetInt(Key({key, "countRaid"}), count);
  S().SetInt(Key({key, "rewcountRaid"}), rewCount);
  S().SetInt(Key({key, "levelRaid"}), level);
}

std::tuple<int32_t, int32_t, int32_t> SaveLoadManager::GetRaid(std::string_view key) {
  // Both counts default to -1, so a raid never saved differs from one saved with 0; the level has
  // no such mark and reads as 0.
  return {S().GetInt(Key({key, "countRaid"}), -1), S().GetInt(Key({key, "rewcountRaid"}), -1),
          S().GetInt(Key({key, "levelRaid"}), 0)};
}

void SaveLoadManager::SetPvpRewardCount(int32_t count) {
  S().SetInt("pvpRewardCount", count);
}

int32_t SaveLoadManager::GetPvpRewardCount() {
  return S().GetInt("pvpRewardCount", -1);
}

void SaveLoadManager::SetUnlockedCharacters(int32_t unlockedCharacters) {
  S().SetInt("unlockedCharacters", unlockedCharacters);
}

int32_t SaveLoadManager::GetUnlockedCharacters() {
  // A fresh save starts at 3 rather than 0, and this default is not written back.
  return S().GetInt("unlockedCharacters", 3);
}

void SaveLoadManager::SetTutorial(int32_t tut) {
  S().SetInt("_tutorial", tut);
}

int32_t SaveLoadManager::GetTutorial() {
  return S().GetInt("_tutorial", 0);
}

void SaveLoadManager::SetTutorial(std::string_view name, bool value) {
  // The name is appended directly to the key of the numeric overload, so it must not be empty, or
  // the flag and the number would share one entry.
  S().SetInt(Key({"_tutorial", name}), Flag(value));
}

bool SaveLoadManager::GetTutorial(std::string_view name) {
  return S().GetInt(Key({"_tutorial", name}), 0) == 1;
}

void SaveLoadManager::SetHP(float hp) {
  S().SetFloat("_hp", hp);
}

float SaveLoadManager::GetHP() {
  // -1 stands for never saved, which keeps a stored 0 distinguishable.
  return S().GetFloat("_hp", -1);
}

void SaveLoadManager::SetPurchaseUnit(std::string_view key, int32_t value) {
  S().SetInt(Key({"_purchaseUnit_", key}), value);
}

int32_t SaveLoadManager::GetPurchaseUnit(std::string_view key) {
  return S().GetInt(Key({"_purchaseUnit_", key}), 0);
}

void SaveLoadManager::SetUnlocked(std::string_view key) {
  S().SetInt(Key({"is_object_unlocked_", key}), 1);
}

bool SaveLoadManager::IsUnlocked(std::string_view key) {
  // Only presence counts, so writing 0 under this key would still read as unlocked.
  return S().HasKey(Key({"is_object_unlocked_", key}));
}

void SaveLoadManager::SetAutoMerge(bool value) {
  S().SetInt("autoMerge", Flag(value));
}

bool SaveLoadManager::GetAutoMerge() {
  return S().GetInt("autoMerge", 0) == 1;
}

void SaveLoadManager::SetWave(int32_t wave) {
  S().SetInt("_wave", wave);
}

int32_t SaveLoadManager::GetWave() {
  return S().GetInt("_wave", 0);
}

void SaveLoadManager::SetLevel(int32_t wave) {
  // Despite the parameter's name this is stored under "_level", apart from "_wave", "playerLevel"
  // and "lastPlayedLevel".
  S().SetInt("_level", wave);
}

int32_t SaveLoadManager::GetLevel() {
  return S().GetInt("_level", 0);
}

void SaveLoadManager::SetPurchasable(int32_t id, int32_t level, int64_t price) {
  S().SetInt("_purchasable_" + Number(id), level);
  // Level and price use different encodings, an integer and decimal text, under two keys that
  // share the id: 7 gives "_purchasable_7" and "_purchasablePrice_7".
  SetInt64("_purchasablePrice_" + Number(id), price);
}

std::tuple<int32_t, int64_t> SaveLoadManager::GetPurchasable(int32_t id) {
  // A price of -1 means none was saved or its text was unreadable, so check for it before using
  // the price as an amount.
  return {S().GetInt("_purchasable_" + Number(id), 0),
          GetInt64("_purchasablePrice_" + Number(id), -1)};
}

void SaveLoadManager::SetLastInterstitialTime(float lastInterTime) {
  S().SetFloat("lastInterstitialTime", lastInterTime);
}

float SaveLoadManager::GetLastInterstitialTime() {
  return S().HasKey("lastInterstitialTime") ? S().GetFloat("lastInterstitialTime") : 0.0f;
}

void SaveLoadManager::SetRateUsShowed() {
  S().SetInt("rateUs", 1);
}

bool SaveLoadManager::IsRateUsShowed() {
  // A missing key reads as not shown; SetRateUsShowed writes only 1, and no method here sets it
  // back.
  return S().HasKey("rateUs") && S().GetInt("rateUs") == 1;
}
