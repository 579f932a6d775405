#pragma once
// The program's flags. Parse() never exits: it reports help or a bad flag to its caller.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/StartingSkills.h"

namespace app {

struct WindowSize {
  int width = 540;
  int height = 960;
};

struct Options {
  bool headless = false;
  std::string screenshot;  // PNG written after the run's frames; empty: none
  bool stats = false;      // a line of frame figures once a second
  WindowSize windowSize;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::string scene;  // name or index; empty means the boot scene
  std::string dataDir;
  std::string tuningDir;  // folder of tuning documents replacing the built-in ones
  uint64_t seed = 0x5eed;
  bool autoplay = false;  // the bot plays through the input paths
  std::string report;     // JSON run report written at the end; empty: none
  int stages = 0;         // stop after this many stages ended; 0: no stage limit
  // --- player experience ---
  bool developerKeys = false;  // C/F end the stage, Space/A add coins
  bool verbose = false;        // info lines on the console too
  // --- skills ---
  std::vector<StartingSkill> startingSkills;  // --skills: taken at the start of every stage
  // --- sound ---
  bool audio = false;  // --headless with the default audio output, paced to real time
};

struct ParseResult {
  enum class Outcome { Run, Help, Error } outcome = Outcome::Run;
  Options options;
  std::string text;  // the help text, or the one-line error
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

// "540x960" (or "540X960"); nothing for anything else or a side outside 1..16384.
std::optional<WindowSize> ParseWindowSize(const std::string& text);

// Frames a screenshot run draws before it writes the picture, unless --frames says otherwise:
// enough for effects to get going and the interface to settle.
inline constexpr long long kDefaultScreenshotFrames = 30;

}  // namespace app
