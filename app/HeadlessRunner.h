#pragma once
// Runs the engine on the virtual clock without window, GPU or audio, and reports one line.
#include <string>

#include "app/CommandLine.h"

namespace app {

class Game;
class RunSession;

struct HeadlessSummary {
  long long frames = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  std::string scene;
  std::string Line() const;
};

// Default length when neither --frames nor --seconds is given: ten seconds, or with --stages
// as long as the stages take (at most an hour of game time each).
HeadlessSummary RunHeadless(Game& game, const Options& options, RunSession& session);

}  // namespace app
