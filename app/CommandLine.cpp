#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace app {
namespace {

void DefineFlags(CLI::App& cli, Options& options) {
  cli.add_flag("--headless", options.headless, "Run without window, GPU or audio device");
  cli.add_option("--frames", options.frames, "Stop after N frames")
      ->check(CLI::PositiveNumber);
  cli.add_option("--seconds", options.seconds, "Stop after S seconds of (virtual) real time")
      ->check(CLI::PositiveNumber);
  cli.add_option("--scene", options.scene, "Scene to open, by name or index (default: the boot scene)");
  cli.add_option("--data-dir", options.dataDir,
                 "Folder of the save store and logs (default: $XDG_DATA_HOME/fistfall or "
                 "~/.local/share/fistfall)");
  cli.add_option("--seed", options.seed, "Seed of the random generator");
  cli.get_option("--frames")->excludes(cli.get_option("--seconds"));
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  CLI::App cli("Fistfall: steer, punch, level up, beat the boss.", "fistfall");
  DefineFlags(cli, result.options);
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.outcome = ParseResult::Outcome::Help;
    result.text = cli.help();
  } catch (const CLI::ParseError& error) {
    result.outcome = ParseResult::Outcome::Error;
    result.text = error.what();
  }
  return result;
}

}  // namespace app
