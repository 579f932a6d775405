/*
 * Turns the command line into one run of the game and an exit status. main parses the options,
 * sets the process-wide switches and loads any tuning folder before it creates the session, so a
 * bad option or folder exits with 2 and no session report. Run then takes the windowed or the
 * headless path with that session, and a returned status or a thrown std::exception both end in
 * the session's Finish.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/RunSession.h"
#include "app/TuningFolder.h"
#include "app/WindowedRunner.h"
#include "engine/core/Log.h"
#include "presentation/PanelKeys.h"
#include "stage/InGameUI.h"

namespace {

int Run(const app::Options& options, app::RunSession& session) {
  if (!options.headless) return app::RunWindowed(options, session);
  app::Game game(options);
  if (!game.OpenFirstScene()) return 2;
  const app::HeadlessSummary summary = app::RunHeadless(game, options, session);
  std::printf("%s\n", summary.Line().c_str());
  return 0;
}

}  // namespace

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
  InGameUI::developerKeys = options.developerKeys;
  // Space is a developer key then, and one key does one thing.
  PanelKeys::spaceConfirms = !options.developerKeys;
  if (options.verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Info);
  if (!options.tuningDir.empty()) {
    const app::TuningLoadResult tuning = app::LoadTuningFolder(options.tuningDir);
    if (!tuning.ok) {
      std::fprintf(stderr, "fistfall: %s\n", tuning.error.c_str());
      return 2;
    }
  }
  app::RunSession session(options);
  app::RunSession::InstallStopSignals();
  session.StartStopWatchdog();
  int status = 0;
  try {
    status = Run(options, session);
  } catch (const std::exception& failure) {
    // The report still says how far the run got.
    std::fprintf(stderr, "fistfall: %s\n", failure.what());
    // The result of Finish is not needed here, as the status is 1 either way.
    session.Finish(std::string("error: ") + failure.what());
    return 1;
  }
  const std::string signal = session.SignalOutcome();
  // A stop signal's outcome replaces the status text: without one, status 0 reports "finished" and
  // 2 reports "error". A failed Finish turns even a clean run into 1.
  if (!session.Finish(signal.empty() ? (status == 0 ? "finished" : "error") : signal)) return 1;
  return status;
}
