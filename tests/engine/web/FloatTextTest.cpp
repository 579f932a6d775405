/*
 * Holds the standard library's to_chars and from_chars to the shared table of float texts, once
 * for writing and once for reading.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "tests/engine/web/FloatTextCases.h"

namespace {

template <class T>
std::string Shortest(T value) {
  // to_chars writes no terminating zero, so the string is built from the start of the buffer to
  // the returned end pointer.
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof(buffer), value).ptr);
}

TEST(FloatText, TheDesktopLibraryWritesTheTableTheWebBuildIsHeldTo) {
  for (const auto& c : float_text::kFloats) EXPECT_EQ(Shortest(c.value), c.text);
  for (const auto& c : float_text::kDoubles) EXPECT_EQ(Shortest(c.value), c.text);
  for (const auto& c : float_text::kPrecisions) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof(buffer), c.value, c.format, c.precision);
    EXPECT_EQ(std::string(buffer, written.ptr), c.text) << c.value << " precision " << c.precision;
  }
}

TEST(FloatText, TheDesktopLibraryReadsTheTableTheWebBuildIsHeldTo) {
  for (const auto& c : float_text::kParses) {
    // No table entry parses to -1, so finding it afterwards shows that refused text left the value
    // untouched.
    double value = -1.0;
    const auto read = std::from_chars(c.text.data(), c.text.data() + c.text.size(), value);
    if (c.consumed == 0) {
      EXPECT_EQ(read.ec, std::errc::invalid_argument) << c.text;
      EXPECT_EQ(value, -1.0) << c.text;
    } else {
      EXPECT_EQ(read.ec, std::errc{}) << c.text;
      EXPECT_EQ(value, c.value) << c.text;
      // Parsing may stop early: "-0.25x" is read up to the x, 5 characters.
      EXPECT_EQ(static_cast<size_t>(read.ptr - c.text.data()), c.consumed) << c.text;
    }
  }
}

}  // namespace
