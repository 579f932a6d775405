/*
 * Builds the CLI11 validators for numeric flags and output files. Each wraps a function that
 * returns an empty string to accept the text and a message to refuse it, and the second argument
 * is the description shown in the help. The file check only asks the file system and creates
 * nothing.
 */
#include "app/FlagRanges.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace app {
namespace {

template <class T>
bool ReadWhole(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "10abc" reads as 10 without an
  // error; only comparing `stop` with the end reveals the rest.
  return error == std::errc() && stop == end;
}

// Stream formatting keeps the text short: 0.02 stays "0.02" where std::to_string would give
// "0.020000", and 10000000 becomes "1e+07".
std::string Shown(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

CLI::Validator WholeNumberFrom(long long min, long long max) {
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        long long value = 0;
        if (ReadWhole(text, value) && value >= min && value <= max) return {};
        return "expected a whole number from " + range + ", got '" + text + "'";
      },
      "N in " + range);
}

CLI::Validator NumberFrom(double min, double max) {
  const std::string range = Shown(min) + " to " + Shown(max);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double value = 0;
        // from_chars also reads "inf" and "nan" as doubles, so finiteness is tested apart from the
        // range.
        if (ReadWhole(text, value) && std::isfinite(value) && value >= min && value <= max) {
          return {};
        }
        return "expected a number from " + range + ", got '" + text + "'";
      },
      "NUMBER in " + range);
}

CLI::Validator WritableFile() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        namespace fs = std::filesystem;
        const fs::path file(text);
        std::error_code error;
        const fs::file_status status = fs::status(file, error);
        if (fs::exists(status)) {
          if (!fs::is_regular_file(status)) return "'" + text + "' is not a file";
          if (access(file.c_str(), W_OK) != 0) return "cannot write '" + text + "'";
          return {};
        }
        // A bare name such as "run.json" has an empty parent path, which is not a directory; the
        // file would land in the current folder.
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        if (!fs::is_directory(folder, error)) return "no folder '" + folder.string() + "'";
        // Making a file in a folder takes both write and search permission on it.
        if (access(folder.c_str(), W_OK | X_OK) != 0) {
          return "cannot make files in '" + folder.string() + "'";
        }
        return {};
      },
      "FILE");
}

}  // namespace app
