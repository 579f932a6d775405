/*
 * Turns the argument list into an Options value and an outcome the caller can act on.
 * ParseCommandLine has DefineFlags bind the flags to the fields of its result, lets CLI11 parse,
 * and turns what CLI11 throws into a help text or an error text. Values are checked during that
 * parse, by the validators attached to the flags and by two callbacks that hand their text to
 * ParseStartingSkills and ParseWindowSize. A flag that is not given leaves its field at the
 * default set in Options.
 */
#include "app/CommandLine.h"

#include "app/FlagRanges.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <stdexcept>

namespace app {
namespace {

// The ranges of the numeric flags: wide enough for any real run, narrow enough that nothing
// overflows or rounds a run away to 0 frames.
constexpr long long kMostFrames = 1'000'000'000;  // about 193 days at 60 frames a second
// At 60 frames a second 0.02 s is 1.2 frames, which the headless frame limit rounds to 1; 0.001 s
// would be 0.06 frames and round to 0.
constexpr double kFewestSeconds = 0.02;           // at least one frame
constexpr double kMostSeconds = 10'000'000;       // about 115 days
constexpr long long kMostSeed = 4'294'967'295;    // 32 bits, as a player can type them
constexpr long long kMostStages = 1'000'000;

// CLI11 keeps references to the fields of `options` and writes to them while parsing, so `options`
// must stay alive and in place until the parse is over. The rules between flags look flags up by
// name, and get_option throws for a name not yet defined, so each rule has to come after both of
// its flags.
void DefineFlags(CLI::App& cli, Options& options) {
  cli.add_flag("--headless", options.headless, "Run without window, GPU or audio device");
  cli.add_option("--frames", options.frames, "Stop after N frames")
      ->check(WholeNumberFrom(1, kMostFrames));
  cli.add_option("--seconds", options.seconds, "Stop after S seconds of (virtual) real time")
      ->check(NumberFrom(kFewestSeconds, kMostSeconds));
  cli.add_option("--scene", options.scene,
                 "Scene to open, by name or index (default: the boot scene)");
  cli.add_option("--data-dir", options.dataDir,
                 "Folder of the save store and logs (default: $XDG_DATA_HOME/fistfall or "
                 "~/.local/share/fistfall)");
  cli.add_option("--tuning-dir", options.tuningDir,
                 "Read enemyGroups.json, bosses.json and incrementalUnits.json from DIR instead "
                 "of the built-in ones (a missing file keeps the built-in one)")
      ->type_name("DIR");
  cli.add_option("--seed", options.seed, "Seed of the random generator")
      ->check(WholeNumberFrom(0, kMostSeed));
  cli.add_option("--screenshot", options.screenshot,
                 "Write a PNG of the window to FILE after --frames frames (default 30), then exit")
      ->check(WritableFile())
      ->type_name("FILE");
  cli.add_flag("--autoplay", options.autoplay,
               "Let the bot play: it steers, picks cards and presses next or retry");
  cli.add_option("--report", options.report,
                 "Write a JSON summary of every stage played to FILE when the run ends")
      ->check(WritableFile())
      ->type_name("FILE");
  cli.add_option("--stages", options.stages,
                 "Play N stages in a row (the next after a win, a retry after a loss), then stop")
      ->check(WholeNumberFrom(1, kMostStages))
      ->type_name("N");
  cli.add_option_function<std::string>(
         "--skills",
         [&options](const std::string& text) {
           try {
             options.startingSkills = ParseStartingSkills(text);
           } catch (const std::invalid_argument& error) {
             // ParseCommandLine catches CLI::ParseError, from which ValidationError derives; a
             // plain std::invalid_argument would pass through it to the caller.
             throw CLI::ValidationError(error.what());
           }
         },
         "Start every stage with these skills taken, e.g. SkyPunch:3,FireGrenade,Damage:2 "
         "(LEVEL counts from 1)")
      ->type_name("NAME[:LEVEL],...");
  cli.add_flag("--stats", options.stats,
               "Print frames per second, draw calls and frame CPU time once a second");
  cli.add_flag("--developer-keys", options.developerKeys,
               "Developer keys during play: C completes and F fails the stage, Space adds 100 "
               "coins, A spills 100 coins as pieces");
  cli.add_flag("--verbose", options.verbose,
               "Print the game's info lines too (the console shows warnings and errors only)");
  cli.add_option_function<std::string>(
         "--window-size",
         [&options](const std::string& text) {
           const auto size = ParseWindowSize(text);
           // Throwing here leaves windowSize at its default, and the error reaches the caller the
           // same way as a failed validator.
           if (!size)
             throw CLI::ValidationError("--window-size", "expects WIDTHxHEIGHT, e.g. 540x960");
           options.windowSize = *size;
         },
         "Size of the window in pixels (default 540x960)")
      ->type_name("WxH");
  // --- sound ---
  cli.add_flag("--audio", options.audio,
               "With --headless: play sound through the default output device, in real time")
      ->needs(cli.get_option("--headless"));

  // Both set the length of the run. An exclusion in CLI11 works in both directions, so the order
  // of the flags on the command line makes no difference.
  cli.get_option("--frames")->excludes(cli.get_option("--seconds"));
  // The picture is taken of a window, which a headless run does not have.
  cli.get_option("--screenshot")->excludes(cli.get_option("--headless"));
  // A screenshot run is measured in frames, by --frames or its default, so a length in seconds
  // would compete with it.
  cli.get_option("--screenshot")->excludes(cli.get_option("--seconds"));
  cli.get_option("--stats")->excludes(cli.get_option("--headless"));
  cli.get_option("--window-size")->excludes(cli.get_option("--headless"));
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
  constexpr int kLargest = 16384;
  int width = 0, height = 0;
  char separator = 0, extra = 0;
  // Exactly three conversions must succeed. "540x960" fills width, separator and height and leaves
  // nothing for `extra`, giving 3; "540x" stops at 2, and "540x960p" reaches 4 because `extra`
  // catches the trailing character.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &separator, &height, &extra) != 3) {
    return std::nullopt;
  }
  // %c takes any character, so "540*960" also converts three fields and is turned down only here.
  if (separator != 'x' && separator != 'X') return std::nullopt;
  // %d reads signs too, so zero and negative sides get this far. Both bounds are inclusive: 16384
  // passes, 16385 does not.
  if (width < 1 || height < 1 || width > kLargest || height > kLargest) return std::nullopt;
  return WindowSize{width, height};
}

// Reports a bad flag through `outcome` instead of throwing. After an error some options may
// already have been written, so check `outcome` before using them.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  CLI::App cli("Fistfall: steer, punch, level up, beat the boss.", "fistfall");
  DefineFlags(cli, result.options);
  // CLI11's vector overload takes arguments from the back, so they must be handed over last first;
  // in the given order "--frames 10" would be met as "10", then "--frames". It also consumes the
  // vector, hence a copy of the caller's list.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so its handler has to stand first or --help would be
    // reported as an error.
    result.outcome = ParseResult::Outcome::Help;
    result.text = cli.help();
  } catch (const CLI::ParseError& error) {
    result.outcome = ParseResult::Outcome::Error;
    result.text = error.what();
  }
  return result;
}

}  // namespace app
