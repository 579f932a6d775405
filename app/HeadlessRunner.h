#pragma once
// Runs the engine on the virtual clock without window, GPU or audio, and reports one line.
#include <string>

#include "app/CommandLine.h"

namespace app {

class Game;

struct HeadlessSummary {
  long long frames = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  std::string scene;
  std::string Line() const;
};

// Default length when neither --frames nor --seconds is given: ten seconds.
HeadlessSummary RunHeadless(Game& game, const Options& options);

}  // namespace app
