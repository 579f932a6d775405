// Run under Node by web/tests/run.sh: the web build's float texts against the desktop table.
#include <charconv>
#include <cstdio>
#include <string>

#include "tests/engine/web/FloatTextCases.h"

namespace {

// Counts mismatches over all four tables, so one run reports every difference before the exit
// status is chosen.
int failures = 0;

void Expect(const std::string& got, std::string_view wanted, const char* what) {
  if (got == wanted) return;
  ++failures;
  std::printf("%s: got \"%s\", the desktop writes \"%.*s\"\n", what, got.c_str(),
              static_cast<int>(wanted.size()), wanted.data());
}

// Without a precision, to_chars writes the fewest digits that read back to the same T, so the type
// matters: 0.1f gives "0.1", but widened to double it would give "0.10000000149011612".
template <class T>
std::string Shortest(T value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof(buffer), value).ptr);
}

}  // namespace

int main() {
  for (const auto& c : float_text::kFloats) Expect(Shortest(c.value), c.text, "float");
  for (const auto& c : float_text::kDoubles) Expect(Shortest(c.value), c.text, "double");
  for (const auto& c : float_text::kPrecisions) {
    char buffer[64];
    // to_chars adds no terminating zero; the returned ptr marks the end of the text.
    const auto written =
        std::to_chars(buffer, buffer + sizeof(buffer), c.value, c.format, c.precision);
    Expect(std::string(buffer, written.ptr), c.text, "with precision");
  }
  for (const auto& c : float_text::kParses) {
    // from_chars leaves the value alone when it finds no number, so a refused text must still show
    // this -1.
    double value = -1.0;
    const auto read = std::from_chars(c.text.data(), c.text.data() + c.text.size(), value);
    const bool refused = read.ec == std::errc::invalid_argument && value == -1.0;
    // A consumed count of 0 marks a text that must be refused; otherwise value and stopping point
    // must both match, so "1.5x" with 3 consumed has to stop at the x.
    const bool wanted = c.consumed == 0
                            ? refused
                            : read.ec == std::errc{} && value == c.value &&
                                  static_cast<size_t>(read.ptr - c.text.data()) == c.consumed;
    if (!wanted) {
      ++failures;
      std::printf("from_chars \"%.*s\": not as the desktop reads it\n",
                  static_cast<int>(c.text.size()), c.text.data());
    }
  }
  std::printf("float text check: %s\n", failures == 0 ? "same as the desktop" : "DIFFERS");
  return failures == 0 ? 0 : 1;
}
