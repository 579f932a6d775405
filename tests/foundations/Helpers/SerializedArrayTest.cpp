/*
 * A fixed-length array wrapper is checked for its element access and for its JSON form, in which
 * each row is an object with one "array" member.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/json/Records.h"
#include "foundations/Helpers/SerializedArray.h"

namespace {

using Tarn::Helpers::SerializedArray;

TEST(SerializedArrayTest, IsMadeWithTheGivenNumberOfDefaultElements) {
  SerializedArray<int> row(3);
  EXPECT_EQ(row.Length(), 3);
  EXPECT_EQ(row.array, (std::vector<int>{0, 0, 0}));
  row[2] = 4;
  const std::vector<int>& plain = row;
  EXPECT_EQ(plain[2], 4);
  // The length is 3, so index 3 is the first one past the end. A negative length is refused with
  // the same exception type.
  EXPECT_THROW(row[3], std::out_of_range);
  EXPECT_THROW(SerializedArray<int>(-1), std::out_of_range);
}

TEST(SerializedArrayTest, AnArrayOfArraysReadsAndWritesAsEditorData) {
  // The last row lacks its member and reads as empty; when written back it gets an explicit empty
  // array.
  const auto json = engine::json::Json::parse(R"([{"array":[1,2]},{"array":[3]},{}])");
  const auto table = engine::json::ToValue<std::vector<SerializedArray<int>>>(json);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].array, (std::vector<int>{1, 2}));
  EXPECT_EQ(table[1].array, (std::vector<int>{3}));
  EXPECT_EQ(table[2].Length(), 0);
  EXPECT_EQ(engine::json::WriteCompact(engine::json::ToJson(table)),
            R"([{"array":[1,2]},{"array":[3]},{"array":[]}])");
}

}  // namespace
