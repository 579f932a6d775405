/*
 * These tests pin the save format: which key each SaveLoadManager setter writes, in which kind of
 * value, and what the getters return for absent, odd or damaged entries. SaveLoadManager is used
 * through static calls and works on whichever store UseStore last gave it, so that store is shared
 * state between tests. The fixture and ScopedSaveStore therefore attach a store and detach it
 * again before it is destroyed. Most tests run from tables, where a lambda makes the call and its
 * result is compared as text or as a plain value. The last test writes to disk and reopens the
 * store to stand for a restart.
 */
#include "persistence/SaveLoadManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/TempFolder.h"

namespace {

using S = SaveLoadManager;
using Stored = std::variant<int32_t, float, std::string>;

// Values of any getter as one comparable text: "7", "2.5", "1,4", "none".
template <typename T>
requires std::is_arithmetic_v<T> std::string Text(T value) {
  // Floats go through a stream because std::to_string would pad them to six decimals: 2.5 prints
  // as "2.5" and 0 as "0", so the expected texts stay short.
  if constexpr (std::is_floating_point_v<T>) {
    std::ostringstream out;
    out << value;
    return out.str();
  } else {
    // The cast gives integers and flags one form, so true reads "1" and false "0" in the tables.
    return std::to_string(static_cast<int64_t>(value));
  }
}
// Joins the elements with commas by calling the overload that fits each one, so the tuple (4.5f,
// 0) becomes "4.5,0".
template <typename... T>
std::string Text(const std::tuple<T...>& values) {
  std::string text;
  const auto add = [&](const auto& value) {
    // Text never returns an empty string for a number, so text is empty just before the first
    // element and no leading comma appears.
    if (!text.empty()) text.push_back(',');
    text.append(Text(value));
  };
  // The fold over the comma operator runs add from left to right, which keeps the elements in
  // tuple order.
  std::apply([&](const auto&... value) { (add(value), ...); }, values);
  return text;
}
std::string Text(const std::optional<CalendarDate>& date) {
  // An existing date prints as year, month, day, for example "2026,12,23". An empty optional must
  // not be dereferenced and prints "none".
  return date ? Text(std::make_tuple(date->year, date->month, date->day)) : "none";
}

// Gives each test an empty in-memory store and points SaveLoadManager at it. A test that swaps the
// store must call UseStore again, since SaveLoadManager is handed a raw pointer.
class SaveLoadManagerTest : public ::testing::Test {
 protected:
  // Member initialisers run before this body, so store already holds an object when its pointer is
  // passed on.
  SaveLoadManagerTest() { S::UseStore(store.get()); }
  // The body runs before the members are destroyed, so SaveLoadManager lets go of the store while
  // it still exists.
  ~SaveLoadManagerTest() override { S::UseStore(nullptr); }

  // What the store holds under `key`, told apart by kind: a read of another kind gives the
  // default, so a kind whose two different defaults both come back is not the stored one.
  std::optional<Stored> StoredAt(const std::string& key) const {
    // Needed first: for an absent key both kind checks below would see differing defaults and the
    // entry would be reported as text.
    if (!store->HasKey(key)) return std::nullopt;
    // A stored integer 5 answers 5 whichever default is passed, so the two reads agree. A stored
    // float or text answers 0 and then 1, and the search moves on.
    if (store->GetInt(key, 0) == store->GetInt(key, 1)) return store->GetInt(key);
    if (store->GetFloat(key, 0) == store->GetFloat(key, 1)) return store->GetFloat(key);
    return store->GetString(key);
  }

  // Owned by the fixture. Replacing it destroys the old store, so tables that need a clean one for
  // each row attach the new pointer straight after.
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
};

struct ReadCase {
  const char* operation;
  // Wrapped in a function so the getter runs inside the loop, when the store is attached, and not
  // while the table is being built.
  std::function<std::string()> read;
  const char* expected;
};

// Pins the value each getter gives when its key is absent. These defaults differ: several counters
// start at 0, the first level is 1, times and days are -1, and GetUnlockedCharacters starts at 3.
// Changing one alters what players without that key see.
TEST_F(SaveLoadManagerTest, AFreshStoreGivesEveryDefaultOfTheSaveFormat) {
  const ReadCase cases[] = {
      {"GetLastPlayedLevel", [] { return Text(S::GetLastPlayedLevel()); }, "1"},
      {"GetFakeLevel", [] { return Text(S::GetFakeLevel()); }, "1"},
      {"GetSoundVolume", [] { return Text(S::GetSoundVolume()); }, "1"},
      {"GetHapticState", [] { return Text(S::GetHapticState()); }, "1"},
      {"GetPlayerXP", [] { return Text(S::GetPlayerXP()); }, "0"},
      {"GetPlayerLevel", [] { return Text(S::GetPlayerLevel()); }, "0"},
      {"GetStats",
       [] {
         // Preset to a value that is no default, so the expected "1,0" shows that GetStats assigns
         // both of its outputs.
         int32_t level = -9;
         float xp = -9;
         S::GetStats(level, xp);
         return Text(std::make_tuple(level, xp));
       },
       "1,0"},
      {"GetCurrency", [] { return Text(S::GetCurrency("Coins")); }, "0"},
      {"GetUpgradeLevel", [] { return Text(S::GetUpgradeLevel("damage")); }, "0"},
      {"GetStat", [] { return Text(S::GetStat("Attack")); }, "0"},
      {"GetCardCounter", [] { return Text(S::GetCardCounter("cardsBoughtCards")); }, "0,0"},
      {"GetCardWatchedRewardedCount", [] { return Text(S::GetCardWatchedRewardedCount("c")); },
       "0"},
      {"GetBuff", [] { return Text(S::GetBuff("rage")); }, "0"},
      {"GetIncrementalLevel", [] { return Text(S::GetIncrementalLevel(0)); }, "0"},
      {"GetRewardIndex", [] { return Text(S::GetRewardIndex("Coins")); }, "0"},
      {"GetTime", [] { return Text(S::GetTime("chest")); }, "-1"},
      {"GetDay", [] { return Text(S::GetDay("login")); }, "-1"},
      {"GetNextDay", [] { return Text(S::GetNextDay()); }, "none"},
      {"GetQuestItem daily", [] { return Text(S::GetQuestItem("kill", true)); }, "0,0"},
      {"GetQuestItem", [] { return Text(S::GetQuestItem("kill", false)); }, "0,0"},
      {"IsQuestCompleted", [] { return Text(S::IsQuestCompleted(2, false)); }, "0"},
      {"IsQuestCompleted bonus", [] { return Text(S::IsQuestCompleted(2, true)); }, "0"},
      {"GetRaid", [] { return Text(S::GetRaid("raid")); }, "-1,-1,0"},
      {"GetPvpRewardCount", [] { return Text(S::GetPvpRewardCount()); }, "-1"},
      {"GetUnlockedCharacters", [] { return Text(S::GetUnlockedCharacters()); }, "3"},
      {"GetTutorial", [] { return Text(S::GetTutorial()); }, "0"},
      {"GetTutorial name", [] { return Text(S::GetTutorial("move")); }, "0"},
      {"GetHP", [] { return Text(S::GetHP()); }, "-1"},
      {"GetPurchaseUnit", [] { return Text(S::GetPurchaseUnit("sword")); }, "0"},
      {"IsUnlocked", [] { return Text(S::IsUnlocked("sword")); }, "0"},
      {"GetAutoMerge", [] { return Text(S::GetAutoMerge()); }, "0"},
      {"GetWave", [] { return Text(S::GetWave()); }, "0"},
      {"GetLevel", [] { return Text(S::GetLevel()); }, "0"},
      {"GetPurchasable", [] { return Text(S::GetPurchasable(4)); }, "0,-1"},
      {"GetLastInterstitialTime", [] { return Text(S::GetLastInterstitialTime()); }, "0"},
      {"IsRateUsShowed", [] { return Text(S::IsRateUsShowed()); }, "0"},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(c.read(), c.expected) << c.operation;
}

// One round trip: write runs, the entries in stored are looked up directly in the store, and read
// must then give the expected text.
struct FormatCase {
  const char* operation;
  std::function<void()> write;
  // Key and value pairs whose type matters as well: 1 is an integer entry, 1.5f a float and
  // std::string("-17") text. Keys that are not listed go unchecked.
  std::vector<std::pair<std::string, Stored>> stored;
  std::function<std::string()> read;
  const char* expected;
};

// The save format itself: each setter's keys and encodings, and the getter reading them back.
TEST_F(SaveLoadManagerTest, EverySetterWritesTheKeysAndEncodingsOfTheSaveFormat) {
  // Flags are stored as the integers 0 and 1, and 64-bit amounts and times as decimal text. Some
  // keys are built from the argument: incremental id 2 uses "incremental3". A daily quest stores
  // its amount but not the level passed with it, so 9 is written for the normal quest alone.
  // Renaming a key or changing its kind would cut existing saves off from their values.
  const FormatCase cases[] = {
      {"LastPlayedLevel",
       [] { S::SetLastPlayedLevel(4); },
       {{"lastPlayedLevel", 4}},
       [] { return Text(S::GetLastPlayedLevel()); },
       "4"},
      {"SoundVolume",
       [] { S::SetSoundVolume(0.25f); },
       {{"soundVolume", 0.25f}},
       [] { return Text(S::GetSoundVolume()); },
       "0.25"},
      {"HapticState",
       [] { S::SetHapticState(false); },
       {{"hapticState", 0}},
       [] { return Text(S::GetHapticState()); },
       "0"},
      {"PlayerXP",
       [] { S::SetPlayerXP(12.5f); },
       {{"playerXP", 12.5f}},
       [] { return Text(S::GetPlayerXP()); },
       "12.5"},
      {"PlayerLevel",
       [] { S::SetPlayerLevel(6); },
       {{"playerLevel", 6}},
       [] { return Text(S::GetPlayerLevel()); },
       "6"},
      {"PlayerStats",
       [] { S::SetPlayerStats(3, 40.5f); },
       {{"playerLevel", 3}, {"playerXP", 40.5f}},
       [] {
         int32_t level = 0;
         float xp = 0;
         S::GetStats(level, xp);
         return Text(std::make_tuple(level, xp));
       },
       "3,40.5"},
      {"Currency",
       [] { S::SetCurrency("Character2", -17); },
       {{"Currency_Character2", std::string("-17")}},
       [] { return Text(S::GetCurrency("Character2")); },
       "-17"},
      {"UpgradeLevel",
       [] { S::SetUpgradeLevel("damage", 5); },
       {{"_incremental_damage", 5}},
       [] { return Text(S::GetUpgradeLevel("damage")); },
       "5"},
      {"Stat",
       [] { S::SetStat("Defence", 2); },
       {{"Stat_Defence", 2}},
       [] { return Text(S::GetStat("Defence")); },
       "2"},
      {"CardCounter",
       [] { S::SetCardCounter("cardsBoughtCards", 3, 1); },
       {{"cardsBoughtCardscount", 3}, {"cardsBoughtCardslevel", 1}},
       [] { return Text(S::GetCardCounter("cardsBoughtCards")); },
       "3,1"},
      {"CardWatchedRewardedCount",
       [] { S::SetCardWatchedRewardedCount("cardsW", 2); },
       {{"_watchedRewardedFor_cardsW", 2}},
       [] { return Text(S::GetCardWatchedRewardedCount("cardsW")); },
       "2"},
      {"Buff",
       [] { S::SetBuff("rage", 7); },
       {{"Buff_rage", 7}},
       [] { return Text(S::GetBuff("rage")); },
       "7"},
      {"IncrementalLevel",
       [] { S::IncreaseIncrementalLevel(2); },
       {{"incremental3", 1}},
       [] { return Text(S::GetIncrementalLevel(2)); },
       "1"},
      {"RewardIndex",
       [] { S::IncreaseRewardIndex("Character1"); },
       {{"Character1RewardIndex", 1}},
       [] { return Text(S::GetRewardIndex("Character1")); },
       "1"},
      {"Time",
       [] { S::SetTime(1'766'400'000'000, "chest"); },
       {{"_chest_time", std::string("1766400000000")}},
       [] { return Text(S::GetTime("chest")); },
       "1766400000000"},
      {"Day",
       [] { S::SetDay(12, "login"); },
       {{"_dayCountlogin", 12}},
       [] { return Text(S::GetDay("login")); },
       "12"},
      {"NextDay",
       [] {
         S::SetNextDay({2026, 12, 23});
       },
       {{"next_day", 23}, {"next_month", 12}, {"next_year", 2026}},
       [] { return Text(S::GetNextDay()); },
       "2026,12,23"},
      {"QuestItem daily",
       [] { S::SetQuestItem("kill", 4.5f, 9, true); },
       {{"daily_quest_kill_amount", 4.5f}},
       [] { return Text(S::GetQuestItem("kill", true)); },
       "4.5,0"},
      {"QuestItem",
       [] { S::SetQuestItem("kill", 1.5f, 9, false); },
       {{"_quest_kill_amount", 1.5f}, {"_quest_kill_level", 9}},
       [] { return Text(S::GetQuestItem("kill", false)); },
       "1.5,9"},
      {"QuestIsCompleted",
       [] { S::SetQuestIsCompleted(3, true, false); },
       {{"quest_3", 1}},
       [] { return Text(S::IsQuestCompleted(3, false)); },
       "1"},
      {"QuestIsCompleted bonus",
       [] { S::SetQuestIsCompleted(3, true, true); },
       {{"bonus_quest_3", 1}},
       [] { return Text(S::IsQuestCompleted(3, true)); },
       "1"},
      {"Raid",
       [] { S::SetRaid("r", 5, 2, 8); },
       {{"rcountRaid", 5}, {"rrewcountRaid", 2}, {"rlevelRaid", 8}},
       [] { return Text(S::GetRaid("r")); },
       "5,2,8"},
      {"PvpRewardCount",
       [] { S::SetPvpRewardCount(4); },
       {{"pvpRewardCount", 4}},
       [] { return Text(S::GetPvpRewardCount()); },
       "4"},
      {"UnlockedCharacters",
       [] { S::SetUnlockedCharacters(5); },
       {{"unlockedCharacters", 5}},
       [] { return Text(S::GetUnlockedCharacters()); },
       "5"},
      {"Tutorial",
       [] { S::SetTutorial(6); },
       {{"_tutorial", 6}},
       [] { return Text(S::GetTutorial()); },
       "6"},
      {"Tutorial name",
       [] { S::SetTutorial("move", true); },
       {{"_tutorialmove", 1}},
       [] { return Text(S::GetTutorial("move")); },
       "1"},
      {"HP", [] { S::SetHP(75.5f); }, {{"_hp", 75.5f}}, [] { return Text(S::GetHP()); }, "75.5"},
      {"PurchaseUnit",
       [] { S::SetPurchaseUnit("sword", 2); },
       {{"_purchaseUnit_sword", 2}},
       [] { return Text(S::GetPurchaseUnit("sword")); },
       "2"},
      {"Unlocked",
       [] { S::SetUnlocked("sword"); },
       {{"is_object_unlocked_sword", 1}},
       [] { return Text(S::IsUnlocked("sword")); },
       "1"},
      {"AutoMerge",
       [] { S::SetAutoMerge(true); },
       {{"autoMerge", 1}},
       [] { return Text(S::GetAutoMerge()); },
       "1"},
      {"Wave", [] { S::SetWave(11); }, {{"_wave", 11}}, [] { return Text(S::GetWave()); }, "11"},
      {"Level",
       [] { S::SetLevel(13); },
       {{"_level", 13}},
       [] { return Text(S::GetLevel()); },
       "13"},
      {"Purchasable",
       [] { S::SetPurchasable(4, 2, 9'000'000'000); },
       {{"_purchasable_4", 2}, {"_purchasablePrice_4", std::string("9000000000")}},
       [] { return Text(S::GetPurchasable(4)); },
       "2,9000000000"},
      {"LastInterstitialTime",
       [] { S::SetLastInterstitialTime(30.5f); },
       {{"lastInterstitialTime", 30.5f}},
       [] { return Text(S::GetLastInterstitialTime()); },
       "30.5"},
      {"RateUsShowed",
       [] { S::SetRateUsShowed(); },
       {{"rateUs", 1}},
       [] { return Text(S::IsRateUsShowed()); },
       "1"},
  };
  for (const FormatCase& c : cases) {
    // A new store for each row keeps earlier writes from satisfying a later check; PlayerLevel and
    // PlayerStats, for instance, share keys. The assignment destroys the previous store, so
    // UseStore has to follow before anything else calls SaveLoadManager.
    store = engine::KeyValueStore::InMemory();
    S::UseStore(store.get());
    c.write();
    // Compares kind and value together: an absent key gives an empty optional and a float 1 is not
    // equal to an integer 1, so both fail.
    for (const auto& [key, value] : c.stored) EXPECT_EQ(StoredAt(key), value) << c.operation;
    EXPECT_EQ(c.read(), c.expected) << c.operation;
  }
}

// Both getters read "playerLevel", yet they disagree when it is absent: GetStats gives 1 and
// GetPlayerLevel gives 0. The test holds that difference in place, so the two defaults must not be
// merged.
TEST_F(SaveLoadManagerTest, AGetPlayerLevelOfZeroMeetsAStatsLevelOfOneForTheSameAbsentKey) {
  int32_t level = 0;
  float xp = -1;
  S::GetStats(level, xp);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(xp, 0);
  EXPECT_EQ(S::GetPlayerLevel(), 0);
}

// Puts a raw integer under a key, bypassing the setters, to see how a flag getter reads values
// that the setters would not write.
struct StoredIntCase {
  const char* key;
  int32_t stored;
  std::function<bool()> read;
  bool expected;
};

// Two rules apply. IsUnlocked asks whether the key exists, so even a stored 0 counts as unlocked.
// The other flags are true for exactly 1, so a stored 2 reads as false.
TEST_F(SaveLoadManagerTest, FlagsReadTrueOnlyAsTheSaveFormatSays) {
  const StoredIntCase cases[] = {
      {"is_object_unlocked_sword", 0, [] { return S::IsUnlocked("sword"); }, true},
      {"is_object_unlocked_sword", 7, [] { return S::IsUnlocked("sword"); }, true},
      {"hapticState", 1, [] { return S::GetHapticState(); }, true},
      {"hapticState", 0, [] { return S::GetHapticState(); }, false},
      {"hapticState", 2, [] { return S::GetHapticState(); }, false},
      {"rateUs", 2, [] { return S::IsRateUsShowed(); }, false},
      {"autoMerge", 2, [] { return S::GetAutoMerge(); }, false},
      {"quest_1", 2, [] { return S::IsQuestCompleted(1, false); }, false},
      {"_tutorialmove", 2, [] { return S::GetTutorial("move"); }, false},
  };
  for (const StoredIntCase& c : cases) {
    store = engine::KeyValueStore::InMemory();
    S::UseStore(store.get());
    store->SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.stored;
  }
}

// An increase starts from what the getter returns for an absent key. The fake level defaults to 1,
// so its first increase stores 2 and its second 3; a reward index defaults to 0 and reaches 2
// after two.
TEST_F(SaveLoadManagerTest, CountersIncreaseFromTheirGettersDefault) {
  S::IncreaseFakeLevel();
  EXPECT_EQ(store->GetInt("fakeLevel"), 2);
  S::IncreaseFakeLevel();
  EXPECT_EQ(S::GetFakeLevel(), 3);

  S::IncreaseRewardIndex("Coins");
  S::IncreaseRewardIndex("Coins");
  EXPECT_EQ(store->GetInt("CoinsRewardIndex"), 2);

  // Ids count from 0 but keys from 1, so id 0 is stored under "incremental1".
  S::IncreaseIncrementalLevel(0);
  EXPECT_EQ(store->GetInt("incremental1"), 1);
}

// Adding 1 to the largest int32_t would be signed overflow, which is undefined in C++, so an
// increase has to check the limit before it adds.
TEST_F(SaveLoadManagerTest, CountersStayAtTheTopOfTheirRangeInsteadOfWrapping) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  const struct {
    const char* key;
    std::function<void()> increase;
  } counters[] = {
      {"fakeLevel", [] { S::IncreaseFakeLevel(); }},
      {"incremental2", [] { S::IncreaseIncrementalLevel(1); }},
      {"CoinsRewardIndex", [] { S::IncreaseRewardIndex("Coins"); }},
  };
  for (const auto& counter : counters) {
    // Starting one below the top tests both sides of the limit: the first increase must still
    // count, the second must leave the value where it is.
    store->SetInt(counter.key, kTop - 1);
    counter.increase();
    EXPECT_EQ(store->GetInt(counter.key), kTop) << counter.key;
    counter.increase();
    EXPECT_EQ(store->GetInt(counter.key), kTop) << counter.key;
  }
}

TEST_F(SaveLoadManagerTest, IncrementalIdsOutsideZeroToTwoNeitherWriteNorRead) {
  // Ids -1 and 3 would map to "incremental0" and "incremental4" by the id + 1 rule. Both are
  // filled with 5 beforehand, so a stray write would show as 6 and a stray read as 5 instead of 0.
  store->SetInt("incremental0", 5);
  store->SetInt("incremental4", 5);
  S::IncreaseIncrementalLevel(3);
  S::IncreaseIncrementalLevel(-1);
  // The keys of the valid ids must stay absent too, which rules out an out-of-range id being moved
  // to the nearest valid one.
  for (const char* key : {"incremental1", "incremental2", "incremental3"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
  }
  EXPECT_EQ(store->GetInt("incremental0"), 5);
  EXPECT_EQ(store->GetInt("incremental4"), 5);
  EXPECT_EQ(S::GetIncrementalLevel(-1), 0);
  EXPECT_EQ(S::GetIncrementalLevel(3), 0);
}

TEST_F(SaveLoadManagerTest, ADailyQuestTakesItsLevelFromTheNormalQuestLevelKey) {
  // The level 9 is dropped for a daily quest; only the amount is stored, under the daily key.
  S::SetQuestItem("kill", 4.0f, 9, true);
  EXPECT_FALSE(store->HasKey("_quest_kill_level"));
  EXPECT_EQ(S::GetQuestItem("kill", true), std::make_tuple(4.0f, 0));

  // The normal quest now sets the shared level to 6, and the daily read picks it up. The daily
  // amount stays 4 because the two amounts have separate keys.
  S::SetQuestItem("kill", 1.0f, 6, false);
  EXPECT_EQ(S::GetQuestItem("kill", true), std::make_tuple(4.0f, 6));
}

// The day alone decides whether there is a date. A month without a day gives none, while a day of
// 9 with month 5 and no year gives a date whose year is 0.
TEST_F(SaveLoadManagerTest, NextDayHasNoDateWhileTheDayIsAbsentOrMinusOne) {
  store->SetInt("next_month", 5);
  EXPECT_EQ(S::GetNextDay(), std::nullopt);
  store->SetInt("next_day", 9);
  EXPECT_EQ(S::GetNextDay(), (CalendarDate{0, 5, 9}));
  // A stored -1 counts the same as a missing day, even though the month is still there.
  store->SetInt("next_day", -1);
  EXPECT_EQ(S::GetNextDay(), std::nullopt);
}

// Plants raw text under a key and reads it through a 64-bit getter; expected is either the parsed
// number or that getter's own default.
struct TextCase {
  const char* key;
  const char* text;
  std::function<int64_t()> read;
  int64_t expected;
};

// The whole text must be a number that fits. The two int64_t limits are read, but
// 9223372036854775808, one past the upper limit, is refused rather than clamped. A leading space,
// a plus sign, trailing letters, a fraction and a hex prefix are refused as well. A refused text
// reads like an absent key: 0 for a currency, -1 for a time or a price.
TEST_F(SaveLoadManagerTest, SixtyFourBitTextReadsBackOnlyWhenItIsAWholeDecimalNumber) {
  const auto coins = [] { return S::GetCurrency("Coins"); };
  const auto time = [] { return S::GetTime("chest"); };
  // The price is the second element of the tuple; the first is the count kept under its own
  // integer key.
  const auto price = [] { return std::get<1>(S::GetPurchasable(3)); };
  const TextCase cases[] = {
      {"Currency_Coins", "-9223372036854775808", coins, INT64_MIN},
      {"Currency_Coins", "9223372036854775807", coins, INT64_MAX},
      {"Currency_Coins", "9223372036854775808", coins, 0},
      {"Currency_Coins", "12abc", coins, 0},
      {"Currency_Coins", "", coins, 0},
      {"Currency_Coins", " 12", coins, 0},
      {"Currency_Coins", "+12", coins, 0},
      {"_chest_time", "1.5", time, -1},
      {"_chest_time", "abc", time, -1},
      {"_purchasablePrice_3", "0x10", price, -1},
  };
  // The rows can share one store, since SetString replaces whatever the previous row left under
  // the same key.
  for (const TextCase& c : cases) {
    store->SetString(c.key, c.text);
    EXPECT_EQ(c.read(), c.expected) << c.key << " = \"" << c.text << "\"";
  }
  // An integer entry is not converted to text, so the currency reads 0 and not 12.
  store->SetInt("Currency_Coins", 12);  // not text at all
  EXPECT_EQ(S::GetCurrency("Coins"), 0);
}

// Runs without the fixture, so no store is attached. A null pointer makes SaveLoadManager fall
// back to a store of its own that keeps values between calls but does not persist them.
TEST(SaveLoadManager, WithoutAChosenStoreRunsOnAnInMemoryOne) {
  S::UseStore(nullptr);
  S::SetWave(4);
  EXPECT_EQ(S::GetWave(), 4);
  EXPECT_FALSE(S::Store().IsPersistent());
}

// Points SaveLoadManager at a store for one scope, even when an assertion leaves early.
class ScopedSaveStore {
 public:
  // Keeps only the address, so the store must outlive this object: declare the store first and the
  // scope after it.
  explicit ScopedSaveStore(engine::KeyValueStore& store) { SaveLoadManager::UseStore(&store); }
  // Detaches instead of restoring an earlier store, so these scopes should not be nested.
  ~ScopedSaveStore() { SaveLoadManager::UseStore(nullptr); }
};

TEST(SaveLoadManager, ACurrencyAboveTwoToTheThirtyFirstSurvivesARestartInNewFolders) {
  engine::store_test::TempFolder folder;
  // Neither "deep" nor "data" exists yet, so OpenSaveStore has to create both levels.
  const std::filesystem::path dataFolder = folder / "deep" / "data";
  // Too large for 32 bits: cut down to them, 6000000123 would come back as 1705032827. The debt of
  // -5000000000 does the same job below the negative limit.
  constexpr int64_t kCoins = 6'000'000'123;
  constexpr int64_t kDebt = -5'000'000'000;
  {
    // At the end of this block the locals go in reverse order: the scope detaches SaveLoadManager
    // first, then the store is destroyed. That ends the first session before the file is opened
    // again.
    auto store = engine::OpenSaveStore(dataFolder);
    ScopedSaveStore use(*store);
    SaveLoadManager::SetCurrency("Coins", kCoins);
    SaveLoadManager::SetCurrency("Character1", kDebt);
  }
  // Fatal, since without the file the second session would have nothing to read back.
  ASSERT_TRUE(std::filesystem::is_regular_file(dataFolder / "save.db"));

  // Opens the same folder again as a separate store, so the values below must come from the file
  // and not from memory.
  auto store = engine::OpenSaveStore(dataFolder);
  ScopedSaveStore use(*store);
  EXPECT_EQ(store->FilePath(), dataFolder / "save.db");
  EXPECT_EQ(SaveLoadManager::GetCurrency("Coins"), kCoins);
  EXPECT_EQ(SaveLoadManager::GetCurrency("Character1"), kDebt);
  // Reads the raw entry past SaveLoadManager to confirm that the amount is saved as plain decimal
  // text.
  EXPECT_EQ(store->GetString("Currency_Coins"), "6000000123");
}

}  // namespace
