/*
 * Plays the game in a window, or draws a set number of frames and saves the last as a picture.
 * RunWindowed opens the window, builds the game on it, adds the renderer, sizes cameras and
 * interface, opens the first scene and then gives runFrame to the frame loop. Each frame goes
 * through window events, the session's BeforeFrame, the engine, the session's AfterFrame, optional
 * statistics and the buffer swap. The loop's state lives in a shared WindowedRun, and a frame ends
 * the run by returning false.
 */
#include "app/WindowedRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/FrameStats.h"
#include "app/Game.h"
#include "app/RunSession.h"
#include "engine/audio/AudioService.h"
#include "engine/camera/CameraService.h"
#include "engine/input/InputService.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderService.h"
#include "engine/ui/UserInterface.h"
#include "engine/window/FrameLoop.h"
#include "engine/window/Window.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

bool WriteScreenshot(engine::RenderService& renderer, const std::string& path) {
  const engine::RgbaImage picture = renderer.CaptureFrame();
  std::string error;
  if (!engine::WritePng(path, picture, &error)) {
    std::fprintf(stderr, "fistfall: --screenshot %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  std::printf("screenshot=%s width=%d height=%d\n", path.c_str(), picture.width, picture.height);
  std::fflush(stdout);
  return true;
}

// What the frames work on. It lives on the heap: in a browser the page calls the frames after
// RunWindowed's own stack frame is gone.
struct WindowedRun {
  // Before the game, so the GL context outlives the renderer's teardown.
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<Game> game;
  FrameStats stats;
  Clock::time_point started;
  Clock::time_point previous;
  long long frame = 0;
  int status = 0;
};

}  // namespace

// Returns 1 when the window or renderer cannot be set up or the screenshot cannot be written, 2
// when the first scene does not open, and otherwise 0. The session's report is left to the caller.
int RunWindowed(const Options& options, RunSession& session) {
  const bool screenshot = !options.screenshot.empty();
  engine::WindowOptions windowOptions;
  windowOptions.size = {options.windowSize.width, options.windowSize.height};
  // Only a screenshot may use an offscreen driver, since a player has to see the window. It also
  // skips vsync, as nobody watches its frames.
  windowOptions.allowOffscreenDriver = screenshot;
  windowOptions.vsync = !screenshot;
  std::string error;
  // runFrame holds a copy of this pointer, which keeps the window and game behind its raw pointers
  // and references alive.
  const auto run = std::make_shared<WindowedRun>();
  run->window = engine::Window::Open(windowOptions, &error);
  engine::Window* window = run->window.get();
  if (!window) {
    std::fprintf(stderr, "fistfall: %s; run with --headless to play without a window\n",
                 error.c_str());
    return 1;
  }

  run->game = std::make_unique<Game>(options);
  Game& game = *run->game;
  engine::Engine& engine = game.engine();
  engine::RenderService* renderer = nullptr;
  try {
    renderer = &engine.AddService(std::make_unique<engine::RenderService>(*window));
  } catch (const std::runtime_error& failure) {
    std::fprintf(stderr,
                 "fistfall: cannot draw: %s; run with --headless to play without a window\n",
                 failure.what());
    return 1;
  }
  // A picture for a file needs no sound; a player does.
  if (!screenshot) engine::Audio().UseDevice();
  const auto followWindowSize = [window] {
    engine::Cameras().SetScreenSize(window->drawableSize());
    engine::UserInterface().SetScreenSize(window->drawableSize());
  };
  // Called once by hand because a resize event comes only with a later change; the first scene
  // then opens with the real drawable size.
  followWindowSize();
  engine::InputService& input = engine::Input();
  if (!game.OpenFirstScene()) return 2;

  // An explicit frame count wins, then the screenshot default; -1 means no limit.
  const long long frameLimit =
      options.frames ? *options.frames : (screenshot ? kDefaultScreenshotFrames : -1);
  const double secondsLimit = options.seconds.value_or(-1.0);
  run->started = Clock::now();
  run->previous = run->started;
  // One frame; false ends the run. Holds the run and copies of everything else it reads but
  // the program's options and session, which outlive every frame.
  const auto runFrame = [run, window, &engine, renderer, &input, followWindowSize, &options,
                         &session, screenshot, frameLimit, secondsLimit]() -> bool {
    FrameStats& stats = run->stats;
    long long& frame = run->frame;
    if (frameLimit >= 0 && frame >= frameLimit) return false;
    const engine::WindowEvents events = window->PumpEvents(&input);
    if (events.quitRequested) return false;
    if (events.resized) followWindowSize();

    const auto frameStart = Clock::now();
    // A screenshot advances by the engine's virtual frame time, so the speed of the machine does
    // not set its step. Otherwise delta runs from the start of the previous frame to the start of
    // this one, and so includes the swap and any waiting between them.
    const double delta =
        screenshot ? engine.virtualFrameTime() : SecondsBetween(run->previous, frameStart);
    run->previous = frameStart;
    session.BeforeFrame();
    engine.RunFrame(delta);
    // Measured before SwapBuffers, so waiting for vsync is not counted as work.
    const double frameCpu = SecondsBetween(frameStart, Clock::now()) * 1000.0;
    const double renderCpu = renderer->lastFrame().cpuMilliseconds;
    // RunFrame's time includes drawing, so the renderer's share is taken off to leave simulation:
    // 12 ms in all with 4 ms of drawing gives 8 ms.
    session.AfterFrame(frameCpu - renderCpu, renderCpu);

    if (options.stats) {
      const engine::RenderStats& drawn = renderer->lastFrame();
      // Add returns a line only on some frames; on the others nothing is printed.
      if (const auto line = stats.Add({frameCpu, drawn.cpuMilliseconds, drawn.buildMilliseconds,
                                       drawn.drawCalls, drawn.batches, drawn.instances},
                                      delta)) {
        std::printf("%s\n", line->c_str());
        // Output to a pipe or file is usually held in a buffer, so the flush lets a reader follow
        // the run live.
        std::fflush(stdout);
      }
    }
    // frame is counted from 0, so with a limit of 10 the picture is taken when it is 9. This comes
    // before the swap, after which OpenGL leaves the back buffer's contents undefined.
    if (screenshot && frame + 1 == frameLimit) {
      run->status = WriteScreenshot(*renderer, options.screenshot) ? 0 : 1;
      return false;
    }
    ++frame;
    window->SwapBuffers();
    // ShouldStop may discard the stage that has just opened, so it belongs after AfterFrame, once
    // the recorder has seen this frame.
    if (engine.quitRequested() || session.ShouldStop()) return false;
    // The limit is in wall time from the start of the loop; zero or less means none. It is checked
    // after a whole frame, so a run can go slightly over.
    if (secondsLimit > 0 && SecondsBetween(run->started, Clock::now()) >= secondsLimit) {
      return false;
    }
    return true;
  };
  // A screenshot passes 0 in place of the engine's target frame rate.
  engine::RunFrameLoop(screenshot ? 0 : engine.clock().targetFrameRate(), runFrame);
  return run->status;
}

}  // namespace app
