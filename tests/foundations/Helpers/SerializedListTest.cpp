/*
 * A list wrapper is saved as JSON text under a key and loaded again through SaveLoadManager. The
 * fixture gives the manager an in-memory store, so tests can read the exact text that was saved or
 * plant text of their own before loading. Loading replaces the old contents in each case, and a
 * missing key or unreadable text leaves an empty list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "foundations/Helpers/SerializedList.h"
#include "persistence/SaveLoadManager.h"

namespace {

using Tarn::Helpers::SerializedList;

struct SaveUnit {
  int32_t id = 0;
  int32_t count = 0;
  int32_t level = 0;
  bool operator==(const SaveUnit&) const = default;

  // The names passed here are the JSON keys, and the order of the calls is the order in which they
  // are written. Changing either changes the saved text.
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("id", id);
    field("count", count);
    field("level", level);
  }
};

// The manager holds a plain pointer to the store. TearDown clears it before the fixture's members
// are destroyed, so the manager is not left pointing at a freed store.
struct SerializedListTest : ::testing::Test {
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
  void SetUp() override { SaveLoadManager::UseStore(store.get()); }
  void TearDown() override { SaveLoadManager::UseStore(nullptr); }
};

TEST_F(SerializedListTest, SavesTheCompactJsonOfItsOneMember) {
  SerializedList<int> numbers(std::vector<int>{1, 2, 3});
  numbers.Save("numbers");
  EXPECT_EQ(store->GetString("numbers"), R"({"list":[1,2,3]})");
  SerializedList<int>::SaveStatic(SerializedList<int>(), "none");
  EXPECT_EQ(store->GetString("none"), R"({"list":[]})");
}

TEST_F(SerializedListTest, AKeyThatIsNotStoredLoadsAnEmptyList) {
  // Starts with an element so that a count of 0 proves the load replaced the contents.
  SerializedList<int> numbers(std::vector<int>{9});
  numbers.Load("missing");
  EXPECT_EQ(numbers.Count(), 0);
  SerializedList<int> replaced(std::vector<int>{9});
  SerializedList<int>::LoadStatic(replaced, "missing");
  EXPECT_EQ(replaced.Count(), 0);
}

TEST_F(SerializedListTest, RecordsRoundTripWithTheirFieldsInOrder) {
  SerializedList<SaveUnit> cards;
  cards.Add({3, 2, 1});
  cards.Add({7, 0, 4});
  SerializedList<SaveUnit>::SaveStatic(cards, "cards");
  EXPECT_EQ(store->GetString("cards"),
            R"({"list":[{"id":3,"count":2,"level":1},{"id":7,"count":0,"level":4}]})");

  SerializedList<SaveUnit> loaded;
  loaded.Load("cards");
  EXPECT_EQ(loaded.list, cards.list);
  SerializedList<SaveUnit> replaced;
  SerializedList<SaveUnit>::LoadStatic(replaced, "cards");
  EXPECT_EQ(replaced.list, cards.list);
}

TEST_F(SerializedListTest, MissingMembersReadAsTheirDefaults) {
  // "ID" still fills id, so keys match regardless of case. Fields that are absent keep the 0 from
  // their declarations.
  store->SetString("cards", R"({"list":[{"ID":5},{}]})");
  store->SetString("empty", "{}");
  SerializedList<SaveUnit> cards;
  cards.Load("cards");
  EXPECT_EQ(cards.list, (std::vector<SaveUnit>{{5, 0, 0}, {0, 0, 0}}));
  SerializedList<SaveUnit> empty(std::vector<SaveUnit>{{1, 1, 1}});
  empty.Load("empty");
  EXPECT_EQ(empty.Count(), 0);
}

TEST_F(SerializedListTest, UnreadableStoredTextLoadsEmptyWithOneMessageNamingTheKey) {
  // In the third text the 1 is readable, but one bad element discards the whole list, so the count
  // is 0 there too.
  const char* texts[] = {"not json", R"({"list":"1,2"})", R"({"list":[1,"two"]})", ""};
  for (const char* text : texts) {
    store->SetString("broken", text);
    SerializedList<int> numbers(std::vector<int>{4});
    // A new capture for each text keeps the count at one error per load.
    engine::ScopedLogCapture log;
    numbers.Load("broken");
    EXPECT_EQ(numbers.Count(), 0) << text;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << text;
    EXPECT_NE(log.Text().find("\"broken\""), std::string::npos) << log.Text();
  }
  store->SetInt("number", 5);  // a key of another kind reads as no text at all
  SerializedList<int> numbers;
  engine::ScopedLogCapture log;
  numbers.Load("number");
  EXPECT_EQ(numbers.Count(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(SerializedListTest, IndexingAndConversionReachTheWrappedList) {
  SerializedList<int> numbers(std::vector<int>{1, 2});
  numbers[1] = 5;
  // This is a reference to the wrapped vector and not a copy, so the push_back shows up in
  // numbers.
  std::vector<int>& plain = numbers;
  plain.push_back(6);
  EXPECT_EQ(numbers.Count(), 3);
  EXPECT_EQ(numbers[1], 5);
  EXPECT_EQ(numbers[2], 6);
  EXPECT_THROW(numbers[3], std::out_of_range);
}

}  // namespace
