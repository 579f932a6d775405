#pragma once
// Float and double texts as the desktop's C++ library writes and reads them. The desktop test
// holds its library to this table; the web build's check (web/tests/FloatTextCheck.cpp) holds
// the web build's replacements to it, so saves, reports and labels read the same on both.
#include <array>
#include <charconv>
#include <limits>
#include <string_view>

namespace float_text {

struct FloatCase {
  float value;
  std::string_view text;  // to_chars(value): shortest round trip
};
struct DoubleCase {
  double value;
  std::string_view text;
};
struct PrecisionCase {
  double value;
  std::chars_format format;
  int precision;
  std::string_view text;
};
struct ParseCase {
  std::string_view text;
  double value;     // when it parses
  size_t consumed;  // characters read; 0 when refused
};

inline constexpr std::array kFloats = {
    FloatCase{0.0f, "0"},
    FloatCase{-0.0f, "-0"},
    FloatCase{1.0f, "1"},
    FloatCase{-2.5f, "-2.5"},
    FloatCase{0.1f, "0.1"},
    FloatCase{1.0f / 3.0f, "0.33333334"},
    FloatCase{100.0f, "100"},
    FloatCase{0.001f, "0.001"},
    FloatCase{0.0001f, "1e-04"},
    FloatCase{123456.0f, "123456"},
    FloatCase{1e7f, "1e+07"},
    FloatCase{16777216.0f, "16777216"},
    FloatCase{123456789.0f, "123456792"},
    FloatCase{1e20f, "1e+20"},
    FloatCase{3.4028235e38f, "3.4028235e+38"},
    FloatCase{1.17549435e-38f, "1.1754944e-38"},
    FloatCase{1.4e-45f, "1e-45"},
    FloatCase{std::numeric_limits<float>::infinity(), "inf"},
    FloatCase{-std::numeric_limits<float>::infinity(), "-inf"},
    FloatCase{std::numeric_limits<float>::quiet_NaN(), "nan"},
};

inline constexpr std::array kDoubles = {
    DoubleCase{0.1, "0.1"},
    DoubleCase{0.1f, "0.10000000149011612"},
    DoubleCase{1.0 / 3.0, "0.3333333333333333"},
    DoubleCase{2.0 / 3.0, "0.6666666666666666"},
    DoubleCase{1234.5678, "1234.5678"},
    DoubleCase{1e100, "1e+100"},
    DoubleCase{5e-324, "5e-324"},
    DoubleCase{9007199254740993.0, "9007199254740992"},
    DoubleCase{-1e-7, "-1e-07"},
};

inline constexpr std::array kPrecisions = {
    PrecisionCase{1234.5678, std::chars_format::scientific, 3, "1.235e+03"},
    PrecisionCase{0.000123456, std::chars_format::scientific, 2, "1.23e-04"},
    PrecisionCase{9.995, std::chars_format::scientific, 2, "9.99e+00"},
    PrecisionCase{9.9951, std::chars_format::scientific, 2, "1.00e+01"},
    PrecisionCase{0.0, std::chars_format::scientific, 1, "0.0e+00"},
    PrecisionCase{2.5, std::chars_format::fixed, 0, "2"},
    PrecisionCase{-1.005, std::chars_format::fixed, 2, "-1.00"},
    PrecisionCase{1e21, std::chars_format::fixed, 1, "1000000000000000000000.0"},
    PrecisionCase{0.5, std::chars_format::general, 3, "0.5"},
    PrecisionCase{123456789.0, std::chars_format::general, 4, "1.235e+08"},
};

inline constexpr std::array kParses = {
    ParseCase{"1.5", 1.5, 3},        ParseCase{"-0.25x", -0.25, 5}, ParseCase{"1e3", 1000.0, 3},
    ParseCase{"2.5e-3,", 0.0025, 6}, ParseCase{"0.1", 0.1, 3},      ParseCase{".5", 0.5, 2},
    ParseCase{"+1", 0.0, 0},         ParseCase{" 1", 0.0, 0},       ParseCase{"x", 0.0, 0},
    ParseCase{"-", 0.0, 0},
};

}  // namespace float_text
