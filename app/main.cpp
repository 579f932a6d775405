#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/TuningFolder.h"
#include "app/WindowedRunner.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(arguments);
  switch (parsed.outcome) {
    case app::ParseResult::Outcome::Help:
      std::fputs(parsed.text.c_str(), stdout);
      return 0;
    case app::ParseResult::Outcome::Error:
      std::fprintf(stderr, "fistfall: %s (see --help)\n", parsed.text.c_str());
      return 2;
    case app::ParseResult::Outcome::Run:
      break;
  }
  const app::Options& options = parsed.options;
  if (!options.tuningDir.empty()) {
    const app::TuningLoadResult tuning = app::LoadTuningFolder(options.tuningDir);
    if (!tuning.ok) {
      std::fprintf(stderr, "fistfall: %s\n", tuning.error.c_str());
      return 2;
    }
  }
  if (!options.headless) return app::RunWindowed(options);
  app::Game game(options);
  if (!game.OpenFirstScene()) return 2;
  const app::HeadlessSummary summary = app::RunHeadless(game, options);
  std::printf("%s\n", summary.Line().c_str());
  return 0;
}
