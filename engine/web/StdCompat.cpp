// Floating-point to_chars / from_chars for the web build (see StdCompat.h), on printf and
// strtod: the shortest text is the fewest significant digits that read back to the same value,
// written in fixed or scientific form, whichever is shorter (fixed on a tie), as the standard asks.
#include "engine/web/StdCompat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Reads the text at T's own precision. Reading a float as a double and narrowing it would round
// twice and could miss the value.
template <class T>
T ReadBack(const char* text) {
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

// Adds no terminating null. Text that does not fit leaves the buffer untouched and reports last
// with value_too_large.
std::to_chars_result Copy(char* first, char* last, const std::string& text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

std::string NonFinite(double value) {
  // A NaN compares false with everything, so its sign has to come from signbit.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return value < 0 ? "-inf" : "inf";
}

// printf's "%.*e", with at least two exponent digits as both libraries write them.
std::string Scientific(double magnitude, int precision) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.*e", precision, magnitude);
  return buffer;
}

std::string Fixed(double magnitude, int precision) {
  char buffer[400];
  std::snprintf(buffer, sizeof(buffer), "%.*f", precision, magnitude);
  return buffer;
}

// The shortest digits of |value| that read back to it, and the power of ten of the first one.
template <class T>
void ShortestDigits(T magnitude, std::string& digits, int& exponent) {
  // 9 significant digits are enough for any float and 17 for any double to survive the round trip,
  // so the loop ends with a matching text.
  constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
  std::string text;
  // Adds one digit per pass. 0.1 stops at once, as "1e-01" reads back equal; 0.25 needs two
  // digits, because "2e-01" does not. Stopping at the first match also means the digits never end
  // in a needless zero.
  for (int count = 1; count <= kMaxDigits; ++count) {
    text = Scientific(static_cast<double>(magnitude), count - 1);
    if (ReadBack<T>(text.c_str()) == magnitude) break;
  }
  const size_t e = text.find('e');
  digits.clear();
  for (size_t i = 0; i < e; ++i) {
    if (text[i] != '.') digits.push_back(text[i]);
  }
  // Skips the 'e' and reads the signed power: "2.5e-01" leaves digits "25" and exponent -1.
  exponent = std::atoi(text.c_str() + e + 1);
}

// A whole number is written with all its digits, as printf's "%.0f" gives them (1e20f reads
// "100000002004087734272"), not padded with zeros after the shortest digits.
std::string FixedFromDigits(double magnitude, const std::string& digits, int exponent) {
  const int count = static_cast<int>(digits.size());
  // Digits "25" with exponent -3 give "0.0025": two zeros stand between the point and the first
  // digit.
  if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  // No digit falls after the point here: "15" is 15 with exponent 1 and 1500 with exponent 3.
  if (exponent + 1 >= count) return Fixed(magnitude, 0);
  // Digits "1234" with exponent 1 are split after the second digit, giving "12.34".
  return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<size_t>(exponent + 1));
}

std::string ScientificFromDigits(const std::string& digits, int exponent) {
  std::string text = digits.substr(0, 1);
  // A single digit gets no point, as in "1e+20". The exponent has at least two digits and grows to
  // three when needed, as in "1e+100".
  if (digits.size() > 1) text += "." + digits.substr(1);
  char power[16];
  std::snprintf(power, sizeof(power), "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + power;
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value, std::chars_format format) {
  // Settled first, because a NaN never equals itself and the read-back search could not succeed.
  if (!std::isfinite(value)) return Copy(first, last, NonFinite(static_cast<double>(value)));
  // Unlike a comparison with zero, signbit sees negative zero, which is written "-0".
  const std::string sign = std::signbit(value) ? "-" : "";
  const T magnitude = std::fabs(value);
  if (magnitude == 0) {
    return Copy(first, last, sign + (format == std::chars_format::scientific ? "0e+00" : "0"));
  }
  std::string digits;
  int exponent = 0;
  ShortestDigits(magnitude, digits, exponent);
  const std::string fixed = FixedFromDigits(static_cast<double>(magnitude), digits, exponent);
  const std::string scientific = ScientificFromDigits(digits, exponent);
  switch (format) {
    case std::chars_format::fixed:
      return Copy(first, last, sign + fixed);
    case std::chars_format::scientific:
      return Copy(first, last, sign + scientific);
    default:
      // Scientific has to be strictly shorter: 100000 becomes "1e+05", 5 characters against 6,
      // while 10000 stays fixed because both forms take 5.
      return Copy(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
  }
}

// Leaves the rounding to printf at the caller's precision instead of searching for the shortest
// digits. Widening a float to double is exact, so it adds no error.
template <class T>
std::to_chars_result WithPrecision(char* first, char* last, T value, std::chars_format format,
                                   int precision) {
  if (!std::isfinite(value)) return Copy(first, last, NonFinite(static_cast<double>(value)));
  // The same default that printf uses for a negative precision.
  if (precision < 0) precision = 6;
  const std::string sign = std::signbit(value) ? "-" : "";
  const double magnitude = std::fabs(static_cast<double>(value));
  if (format == std::chars_format::fixed)
    return Copy(first, last, sign + Fixed(magnitude, precision));
  if (format == std::chars_format::scientific) {
    return Copy(first, last, sign + Scientific(magnitude, precision));
  }
  // Here precision counts significant digits and %g drops trailing zeros: 1.5 at precision 4 gives
  // "1.5", and 123456 at precision 3 gives "1.23e+05".
  char buffer[400];
  std::snprintf(buffer, sizeof(buffer), "%.*g", precision, magnitude);
  return Copy(first, last, sign + buffer);
}

// Screens the first characters, then leaves the reading to strtof or strtod. The target is written
// only on success: text that is no number returns first, a number out of range returns the
// position after it.
template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
  // from_chars takes no leading whitespace or plus sign, which strtod would.
  if (first == last ||
      !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '-' || *first == '.' ||
        *first == 'i' || *first == 'I' || *first == 'n' || *first == 'N')) {
    return {first, std::errc::invalid_argument};
  }
  if (*first == '-' && (last - first < 2 || first[1] == '+' || first[1] == '-' ||
                        std::isspace(static_cast<unsigned char>(first[1])))) {
    return {first, std::errc::invalid_argument};
  }
  // strtod needs a terminating null, which the caller's range need not have.
  const std::string text(first, last);
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would be
  // taken for this call's.
  errno = 0;
  T parsed;
  if constexpr (std::is_same_v<T, float>) {
    parsed = std::strtof(text.c_str(), &end);
  } else {
    parsed = std::strtod(text.c_str(), &end);
  }
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  // Carries the stopping place back from the copy to the caller's range: for "2.5px" it points at
  // the 'p'.
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc{}};
}

}  // namespace

// The header declares these functions inside libc++'s versioned namespace; defined in any other,
// they would be different functions and the declared ones would stay undefined.
_LIBCPP_BEGIN_NAMESPACE_STD

to_chars_result to_chars(char* first, char* last, float value) {
  return Shortest(first, last, value, chars_format::general);
}
to_chars_result to_chars(char* first, char* last, double value) {
  return Shortest(first, last, value, chars_format::general);
}
to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
  return Shortest(first, last, value, format);
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return Shortest(first, last, value, format);
}
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
  return WithPrecision(first, last, value, format, precision);
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                         int precision) {
  return WithPrecision(first, last, value, format, precision);
}

from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
  return Parse(first, last, value);
}
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
  return Parse(first, last, value);
}

_LIBCPP_END_NAMESPACE_STD
