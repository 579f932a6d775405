#pragma once
// The program's flags. Parse() never exits: it reports help or a bad flag to its caller.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::string scene;  // name or index; empty means the boot scene
  std::string dataDir;
  uint64_t seed = 0x5eed;
};

struct ParseResult {
  enum class Outcome { Run, Help, Error } outcome = Outcome::Run;
  Options options;
  std::string text;  // the help text, or the one-line error
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace app
