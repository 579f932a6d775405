#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/Game.h"

namespace app {

std::string HeadlessSummary::Line() const {
  char line[256];
  std::snprintf(line, sizeof line, "frames=%lld game_seconds=%.3f wall_seconds=%.3f scene=%s",
                frames, gameSeconds, wallSeconds, scene.c_str());
  return line;
}

HeadlessSummary RunHeadless(Game& game, const Options& options) {
  engine::Engine& engine = game.engine();
  const double frameRate = engine.clock().targetFrameRate();
  const long long frames = options.frames ? *options.frames
                           : options.seconds ? std::llround(*options.seconds * frameRate)
                                             : std::llround(10.0 * frameRate);
  const auto start = std::chrono::steady_clock::now();
  long long ran = 0;
  for (; ran < frames && !engine.quitRequested(); ++ran) engine.RunFrame(engine.virtualFrameTime());
  const auto end = std::chrono::steady_clock::now();

  HeadlessSummary summary;
  summary.frames = ran;
  summary.gameSeconds = engine.clock().time();
  summary.wallSeconds = std::chrono::duration<double>(end - start).count();
  summary.scene = engine.scenes().activeSceneName();
  return summary;
}

}  // namespace app
