/*
 * Turns numbers into short labels, rounding on decimal digits instead of binary fractions. The
 * ToUnitString overloads search a band table from the largest band down, or forward to one that
 * does, and divide by the first band that fits. FormatFixed then writes the quotient; the signed
 * overloads reach it through TrimmedOneDecimal, which shortens the result. Integers below the
 * smallest band, negative ones included, go to WholeNumber.
 */
#include "foundations/Helpers/NumberExtensions.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace Tarn::Helpers::NumberExtensions {
namespace {

// Digits a quotient is reduced to before the final rounding, few enough to drop binary noise: at
// 7, 1.04999995 becomes 1.050000.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// Covers NaN and the infinities, which have no digits for FormatFixed to split.
std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// Adds one to the decimal digit string, carrying; "99" becomes "100".
void IncrementDigits(std::string& digits) {
  // Goes from the last digit to the left; leaving the loop means there was no digit below 9 to
  // stop the carry, so the string grows by one.
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// `value` with `decimals` places, after reducing it to `significantDigits` digits, rounding
// half away from zero on the decimal digits.
std::string FormatFixed(double value, int significantDigits, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  char buffer[64];
  // Uses the absolute value; the sign is put back at the end. The precision counts digits after
  // the point, hence the minus one: 1.05f at 7 digits gives 1.050000e+00.
  const auto written = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value),
                                     std::chars_format::scientific, significantDigits - 1);
  const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t exponentAt = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, exponentAt)) {
    if (c != '.') digits.push_back(c);
  }
  int exponent = 0;
  const std::string_view exponentText = scientific.substr(exponentAt + 1);
  // from_chars accepts a leading minus but not a plus, so the plus is stepped over.
  const char* exponentBegin = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
  std::from_chars(exponentBegin, exponentText.data() + exponentText.size(), exponent);

  // Place the point: `integerDigits` digits stand before it.
  int integerDigits = exponent + 1;
  // Below 1, zeros go in front so that one digit stands before the point: 0.05 has exponent -2,
  // gets two zeros and starts 005, read as 0.05.
  if (integerDigits < 1) {
    digits.insert(0, static_cast<std::size_t>(1 - integerDigits), '0');
    integerDigits = 1;
  }
  // For 999.999 with one decimal, four of the digits 9999990 are kept; the next is 9, so 9999
  // becomes 10000 and the point moves one place right, giving 1000.0.
  const std::size_t kept = static_cast<std::size_t>(integerDigits + decimals);
  if (digits.size() > kept) {
    const bool roundUp = digits[kept] >= '5';
    digits.resize(kept);
    if (roundUp) {
      const std::size_t before = digits.size();
      IncrementDigits(digits);
      if (digits.size() > before) ++integerDigits;
    }
  } else {
    digits.append(kept - digits.size(), '0');
  }

  std::string text;
  // Decided after rounding, so that -0.4 without decimals reads 0.
  if (value < 0 && digits.find_first_not_of('0') != std::string::npos) text.push_back('-');
  const std::string_view whole = std::string_view(digits).substr(0, integerDigits);
  const std::size_t firstSignificant = whole.find_first_not_of('0');
  text.append(firstSignificant == std::string_view::npos ? "0" : whole.substr(firstSignificant));
  if (decimals > 0) {
    text.push_back('.');
    text.append(digits, static_cast<std::size_t>(integerDigits), std::string::npos);
  }
  return text;
}

std::string WholeNumber(int64_t value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, written.ptr);
}

std::string WholeNumber(uint64_t value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, written.ptr);
}

// Trailing zeros, then a trailing point, then a trailing comma go: "10.0" reads "10".
std::string TrimmedOneDecimal(double quotient, int significantDigits) {
  // One decimal is requested, so the zero trimming stops at the point at the latest: 100.0 becomes
  // 100, not 1.
  std::string text = FormatFixed(quotient, significantDigits, 1);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (!text.empty() && text.back() == ',') text.pop_back();
  return text;
}

}  // namespace

std::string ToUnitString(int64_t value) {
  // Integer thresholds: a double cannot hold 999,999,999,999,999,999 exactly.
  struct IntegerBand {
    int64_t above;
    int64_t divisor;
    std::string_view suffix;
  };
  static constexpr IntegerBand kBands[] = {
      {999'999'999'999'999'999, 1'000'000'000'000'000'000, "S"},
      {999'999'999'999'999, 1'000'000'000'000'000, "Q"},
      {999'999'999'999, 1'000'000'000'000, "T"},
      {999'999'999, 1'000'000'000, "B"},
      {999'999, 1'000'000, "M"},
      {999, 1'000, "K"},
  };
  for (const IntegerBand& band : kBands) {
    // Order matters, as the first match wins: 1,500 fails every band down to K, and 1.5 gives
    // 1.5K. Negative values match no band.
    if (value > band.above) {
      const double quotient = static_cast<double>(value) / static_cast<double>(band.divisor);
      return TrimmedOneDecimal(quotient, kDoubleDigits) + std::string(band.suffix);
    }
  }
  return WholeNumber(value);
}

std::string ToUnitString(int32_t value) {
  struct IntegerBand {
    int32_t above;
    float divisor;
    std::string_view suffix;
  };
  static constexpr IntegerBand kBands[] = {
      {999'999'999, 1e9f, "B"},
      {999'999, 1e6f, "M"},
      {999, 1e3f, "K"},
  };
  for (const IntegerBand& band : kBands) {
    if (value > band.above) {
      const float quotient = static_cast<float>(value) / band.divisor;
      return TrimmedOneDecimal(quotient, kFloatDigits) + std::string(band.suffix);
    }
  }
  return WholeNumber(static_cast<int64_t>(value));
}

std::string ToUnitString(float value) {
  struct FloatBand {
    float atLeast;
    std::string_view suffix;
  };
  static constexpr FloatBand kBands[] = {{1e9f, "B"}, {1e6f, "M"}, {1e3f, "K"}};
  for (const FloatBand& band : kBands) {
    if (value >= band.atLeast) {
      // Infinity passes the largest threshold and would otherwise read InfinityB. NaN fails every
      // comparison and is written by the last return.
      if (std::isinf(value)) return NonFiniteText(value);
      // Truncated to a whole number first, as the 32-bit cast does inside its range.
      const float quotient = std::trunc(value) / band.atLeast;
      return FormatFixed(quotient, kFloatDigits, 1) + std::string(band.suffix);
    }
  }
  // No truncation here: 999.6 is rounded and reads 1000, without a suffix.
  return FormatFixed(value, kFloatDigits, 0);
}

std::string ToUnitString(uint32_t value) {
  // The 64-bit variant's bands from B down are the same, and a 32-bit value never reaches T.
  return ToUnitString(static_cast<uint64_t>(value));
}

std::string ToUnitString(uint64_t value) {
  // Integer thresholds: 10^18 - 1 as a double is already 10^18.
  struct IntegerBand {
    uint64_t atLeast;
    std::string_view suffix;
  };
  static constexpr IntegerBand kBands[] = {
      {1'000'000'000'000'000'000, "S"},
      {1'000'000'000'000'000, "A"},
      {1'000'000'000'000, "T"},
      {1'000'000'000, "B"},
      {1'000'000, "M"},
      {1'000, "K"},
  };
  for (const IntegerBand& band : kBands) {
    if (value >= band.atLeast) {
      // The band is chosen before rounding and not raised afterwards: 999,950 gives 999.95 and
      // reads 1000.0K.
      const double quotient = static_cast<double>(value) / static_cast<double>(band.atLeast);
      return FormatFixed(quotient, kDoubleDigits, 1) + std::string(band.suffix);
    }
  }
  return WholeNumber(value);
}

}  // namespace Tarn::Helpers::NumberExtensions
