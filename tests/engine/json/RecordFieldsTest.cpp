/*
 * Takes a nested record from JSON text to C++ and back through the field lists that RECORD_FIELDS
 * declares, with Gem inside Pouch so that both directions have to descend into a second list.
 */
#include "engine/json/RecordFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Records.h"

namespace {

struct Gem {
  std::string name;
  float maxXP = 0;
  std::vector<int> facets;
  RECORD_FIELDS(name, maxXP, facets)
};

struct Pouch {
  int count = 0;
  Gem gem;
  RECORD_FIELDS(count, gem)
};

TEST(RecordFieldsTest, EachMemberIsReadAndWrittenUnderItsOwnNameInOrder) {
  const auto json = engine::json::Json::parse(
      R"({"count": 3, "gem": {"name": "Small", "maxXP": 2.5, "facets": [5, 6]}})");
  const Pouch pouch = engine::json::ToRecord<Pouch>(json);
  EXPECT_EQ(pouch.count, 3);
  EXPECT_EQ(pouch.gem.name, "Small");
  EXPECT_EQ(pouch.gem.maxXP, 2.5f);
  EXPECT_EQ(pouch.gem.facets, (std::vector<int>{5, 6}));
  // Comparing the whole text also pins the member order, which follows the order of the macro's
  // arguments: count before gem, name before maxXP.
  EXPECT_EQ(engine::json::WriteCompact(engine::json::FromRecord(pouch)),
            R"({"count":3,"gem":{"name":"Small","maxXP":2.5,"facets":[5,6]}})");
}

}  // namespace
