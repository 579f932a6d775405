/*
 * Numbers are turned into short labels with a unit letter, and tables of value and expected text
 * pin down the result for each number type. The types differ on purpose in these tables: signed
 * integers drop a trailing ".0", while floats and unsigned integers keep it. Negative values are
 * written out in full without a unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "foundations/Helpers/NumberExtensions.h"

namespace {

using Tarn::Helpers::NumberExtensions::ToUnitString;

template <class T>
struct Case {
  T value;
  const char* expected;
};

// T is deduced from the table, so each table exercises ToUnitString for exactly its own number
// type.
template <class T, size_t N>
void ExpectLabels(const Case<T> (&cases)[N]) {
  for (const Case<T>& c : cases) {
    EXPECT_EQ(ToUnitString(c.value), c.expected) << "value " << c.value;
  }
}

TEST(NumberExtensionsTest, MoneyLabelsDropTrailingZerosAndThePoint) {
  const Case<int64_t> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1K"},
      {1050, "1.1K"},
      {1500, "1.5K"},
      {10'000, "10K"},
      {100'000, "100K"},
      {999'999, "1000K"},
      {-5000, "-5000"},
      {2'000'000, "2M"},
      {1'250'000'000, "1.3B"},
      {1'000'000'000'000, "1T"},
      {3'400'000'000'000'000, "3.4Q"},
      {999'999'999'999'999'999, "1000Q"},
      {1'000'000'000'000'000'000, "1S"},
      {std::numeric_limits<int64_t>::max(), "9.2S"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
  };
  ExpectLabels(cases);
}

TEST(NumberExtensionsTest, Int32LabelsAreTrimmedLikeMoneyFromAFloatQuotient) {
  const Case<int32_t> cases[] = {
      {999, "999"},        {1000, "1K"},
      {1050, "1.1K"},      {999'999, "1000K"},
      {1'500'000, "1.5M"}, {2'000'000'000, "2B"},
      {-5000, "-5000"},    {std::numeric_limits<int32_t>::max(), "2.1B"},
  };
  ExpectLabels(cases);
}

TEST(NumberExtensionsTest, FloatLabelsKeepTheirDecimalAndRoundSmallValuesToWholeNumbers) {
  const Case<float> cases[] = {
      {1000.0f, "1.0K"}, {999.6f, "1000"}, {999.4f, "999"}, {1500.0f, "1.5K"},   {2000.0f, "2.0K"},
      {1050.9f, "1.1K"}, {2.5f, "3"},      {-3.6f, "-4"},   {0.4f, "0"},         {-0.4f, "0"},
      {2.5e6f, "2.5M"},  {1e9f, "1.0B"},   {3e9f, "3.0B"},  {-2e6f, "-2000000"},
  };
  ExpectLabels(cases);
}

TEST(NumberExtensionsTest, FloatLabelsOfValuesThatAreNotNumbersDoNotThrow) {
  EXPECT_EQ(ToUnitString(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(ToUnitString(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(ToUnitString(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(NumberExtensionsTest, UnsignedLabelsKeepTheirDecimal) {
  const Case<uint32_t> small[] = {
      {999u, "999"},
      {2000u, "2.0K"},
      {1'250'000u, "1.3M"},  // an exact half rounds away from zero
      {std::numeric_limits<uint32_t>::max(), "4.3B"},
  };
  ExpectLabels(small);
  // The step at 10^15 is labelled "A" for this type, where the int64_t table has "Q".
  const Case<uint64_t> large[] = {
      {999u, "999"},
      {1000u, "1.0K"},
      {2'000'000'000u, "2.0B"},
      {1'000'000'000'000u, "1.0T"},
      {999'999'999'999'999u, "1000.0T"},
      {1'000'000'000'000'000u, "1.0A"},
      {999'999'999'999'999'999u, "1000.0A"},
      {1'000'000'000'000'000'000u, "1.0S"},
      {std::numeric_limits<uint64_t>::max(), "18.4S"},
  };
  ExpectLabels(large);
}

}  // namespace
