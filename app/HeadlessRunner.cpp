/*
 * Steps the engine by a fixed virtual frame time until the frame limit is reached, the engine is
 * asked to quit or the session wants to stop. The session is called before and after each frame,
 * and afterwards learns how long the frame took on the wall clock. The summary sets the game time
 * covered against the wall time spent.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "app/Game.h"
#include "app/RunSession.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/UserInterface.h"

namespace app {

std::string HeadlessSummary::Line() const {
  char line[256];
  std::snprintf(line, sizeof line, "frames=%lld game_seconds=%.3f wall_seconds=%.3f scene=%s",
                frames, gameSeconds, wallSeconds, scene.c_str());
  return line;
}

namespace {

constexpr double kStageSecondsCap = 3600.0;

// The first setting present wins: frames, then seconds, then stages, then ten seconds. At 60
// frames a second --seconds 2.5 gives 150 frames and --stages 3 a ceiling of 648000, which the
// session can cut short.
long long FrameLimit(const Options& options, double frameRate) {
  if (options.frames) return *options.frames;
  if (options.seconds) return std::llround(*options.seconds * frameRate);
  if (options.stages > 0) return std::llround(kStageSecondsCap * options.stages * frameRate);
  return std::llround(10.0 * frameRate);
}

}  // namespace

HeadlessSummary RunHeadless(Game& game, const Options& options, RunSession& session) {
  engine::Engine& engine = game.engine();
  const long long frames = FrameLimit(options, engine.clock().targetFrameRate());
  // Heard sound runs in real time, so a run with a device keeps to it (never ahead of it).
  const bool realTime = options.audio && engine::Audio().UseDevice();
  // Nothing is drawn: the interface is laid out for the bot and the game, never meshed.
  engine::UserInterface().SetDrawListsWanted(false);
  const auto start = std::chrono::steady_clock::now();
  long long ran = 0;
  for (; ran < frames && !engine.quitRequested() && !session.ShouldStop(); ++ran) {
    if (realTime) {
      // Due times count from the start of the run, not from the last frame, so small delays do not
      // add up. After a slow frame the due time has passed, the sleep returns at once and the run
      // catches up.
      std::this_thread::sleep_until(
          start +
          std::chrono::duration<double>(static_cast<double>(ran) * engine.virtualFrameTime()));
    }
    session.BeforeFrame();
    // Started after the sleep and BeforeFrame, so only the engine's own work is timed.
    const auto frameStart = std::chrono::steady_clock::now();
    engine.RunFrame(engine.virtualFrameTime());
    const std::chrono::duration<double, std::milli> took =
        std::chrono::steady_clock::now() - frameStart;
    // The negative render time stands for none, since nothing is drawn.
    session.AfterFrame(took.count(), -1.0);
  }
  const auto end = std::chrono::steady_clock::now();

  HeadlessSummary summary;
  summary.frames = ran;
  summary.gameSeconds = engine.clock().time();
  summary.wallSeconds = std::chrono::duration<double>(end - start).count();
  summary.scene = engine.scenes().activeSceneName();
  return summary;
}

}  // namespace app
