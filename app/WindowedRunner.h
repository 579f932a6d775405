#pragma once
// The windowed program: opens the window first (so a machine without a display says so before
// anything else starts), then the game, and runs frames on real time until the window closes,
// --frames or --seconds are used up, or the game quits. A --screenshot run draws its frames on
// the virtual clock instead (the same picture every time), writes the PNG and ends.
#include "app/CommandLine.h"

namespace app {

class RunSession;

// The process exit status: 0 after a clean end, 1 when there is no display / GL or the
// screenshot cannot be written, 2 for an unknown --scene.
int RunWindowed(const Options& options, RunSession& session);

}  // namespace app
