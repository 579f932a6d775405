/*
 * Checks the helpers that add, remove, swap and pick elements of a vector in place, mostly with
 * small tables of start, index and expected result. The helpers treat bad indexes differently:
 * adding and removing throw, while swapping does nothing. They also accept a pointer, and a null
 * one counts as an empty array.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "foundations/Helpers/ArrayExtensions.h"

namespace {

namespace ArrayExtensions = Tarn::Helpers::ArrayExtensions;
using Ints = std::vector<int>;

// An index of -1 appends, and so does an index equal to the size; any other valid index moves the
// later elements back by one. An empty array accepts both -1 and 0.
TEST(ArrayExtensionsTest, AddGrowsTheArrayByOneAtTheIndexOrAtTheEnd) {
  struct Case {
    Ints start;
    int index;
    Ints expected;
  };
  const Case cases[] = {
      {{1, 2, 3}, -1, {1, 2, 3, 9}},
      {{1, 2, 3}, 0, {9, 1, 2, 3}},
      {{1, 2, 3}, 1, {1, 9, 2, 3}},
      {{1, 2, 3}, 3, {1, 2, 3, 9}},
      {{}, -1, {9}},
      {{}, 0, {9}},
  };
  for (const Case& c : cases) {
    Ints array = c.start;
    ArrayExtensions::Add(array, 9, c.index);
    EXPECT_EQ(array, c.expected) << "index " << c.index;
  }
}

// With one element left the index is not looked at, so 5 and -3 empty the array as 0 does. An
// array that is already empty stays so without an exception.
TEST(ArrayExtensionsTest,
     RemoveShrinksByOneKeepingOrderAndEmptiesAOneElementArrayWhateverTheIndex) {
  struct Case {
    Ints start;
    int index;
    Ints expected;
  };
  const Case cases[] = {
      {{7}, 0, {}},           {{7}, 5, {}},           {{7}, -3, {}},          {{}, 0, {}},
      {{1, 2, 3}, 0, {2, 3}}, {{1, 2, 3}, 1, {1, 3}}, {{1, 2, 3}, 2, {1, 2}},
  };
  for (const Case& c : cases) {
    Ints array = c.start;
    ArrayExtensions::Remove(array, c.index);
    EXPECT_EQ(array, c.expected) << "index " << c.index;
  }
}

// The limits differ by one: for three elements, adding accepts 3 as the end but removing does not.
// For adding, -2 is the first negative index refused, since -1 means the end.
TEST(ArrayExtensionsTest, IndexesOutsideTheArrayThrowAndLeaveItUnchanged) {
  Ints array{1, 2, 3};
  EXPECT_THROW(ArrayExtensions::Add(array, 9, 4), std::out_of_range);
  EXPECT_THROW(ArrayExtensions::Add(array, 9, -2), std::out_of_range);
  EXPECT_THROW(ArrayExtensions::Remove(array, 3), std::out_of_range);
  EXPECT_THROW(ArrayExtensions::Remove(array, -1), std::out_of_range);
  EXPECT_EQ(array, (Ints{1, 2, 3}));
}

TEST(ArrayExtensionsTest, SwapExchangesTwoElementsOnlyWhenBothIndexesAreInside) {
  struct Case {
    int from;
    int to;
    Ints expected;
  };
  const Case cases[] = {
      {0, 2, {3, 2, 1}}, {1, 1, {1, 2, 3}}, {-1, 0, {1, 2, 3}}, {0, 3, {1, 2, 3}}};
  for (const Case& c : cases) {
    Ints array{1, 2, 3};
    ArrayExtensions::Swap(array, c.from, c.to);
    EXPECT_EQ(array, c.expected) << c.from << " <-> " << c.to;
  }
}

TEST(ArrayExtensionsTest, AMissingArrayIsLeftAloneAndReadsAsEmpty) {
  Ints* missing = nullptr;
  ArrayExtensions::Add(missing, 1);
  ArrayExtensions::Remove(missing, 0);
  EXPECT_TRUE(ArrayExtensions::IsNullOrEmpty(missing));
  // With nothing to pick from, the result is a value-initialised element, which is 0 for int.
  EXPECT_EQ(ArrayExtensions::GetRandomElement(missing), 0);
  Ints empty;
  Ints one{4};
  EXPECT_TRUE(ArrayExtensions::IsNullOrEmpty(&empty));
  EXPECT_FALSE(ArrayExtensions::IsNullOrEmpty(&one));
  ArrayExtensions::Add(&empty, 5);
  EXPECT_EQ(empty, (Ints{5}));
}

TEST(ArrayExtensionsTest, GetRandomElementDrawsFromTheHalfOpenRange) {
  engine::Random::InitState(11);
  const Ints array{10, 20, 30, 40};
  EXPECT_EQ(ArrayExtensions::GetRandomElement(array, 2, 2), 30);
  EXPECT_EQ(ArrayExtensions::GetRandomElement(array, 3, 1), 40);  // empty range: the lower end
  EXPECT_EQ(ArrayExtensions::GetRandomElement(Ints{}), 0);

  std::set<int> whole;
  std::set<int> middle;
  // The draws are seeded and therefore repeatable, and 200 of them are ample to hit every element
  // of a range this small. The upper bound 3 is excluded, so 40 must not appear in the middle set.
  for (int i = 0; i < 200; ++i) {
    whole.insert(ArrayExtensions::GetRandomElement(array));
    middle.insert(ArrayExtensions::GetRandomElement(array, 1, 3));
  }
  EXPECT_EQ(whole, (std::set<int>{10, 20, 30, 40}));
  EXPECT_EQ(middle, (std::set<int>{20, 30}));
  EXPECT_THROW(ArrayExtensions::GetRandomElement(array, 4, 6), std::out_of_range);
}

}  // namespace
