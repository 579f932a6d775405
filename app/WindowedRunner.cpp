#include "app/WindowedRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/FrameStats.h"
#include "app/Game.h"
#include "app/RunSession.h"
#include "engine/audio/AudioService.h"
#include "engine/camera/CameraService.h"
#include "engine/input/InputService.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderService.h"
#include "engine/ui/UserInterface.h"
#include "engine/window/Window.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Sleeps off what is left of the frame when the swap did not wait for the display (no vsync,
// or a display faster than the target rate); a frame that ran late starts the beat afresh.
class FramePacer {
 public:
  explicit FramePacer(int framesPerSecond)
      : period_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0), next_(Clock::now()) {}

  void Wait() {
    if (period_ <= 0) return;
    next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period_));
    const auto now = Clock::now();
    if (next_ > now) {
      std::this_thread::sleep_until(next_);
    } else if (SecondsBetween(next_, now) > period_) {
      next_ = now;
    }
  }

 private:
  double period_;
  Clock::time_point next_;
};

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

}  // namespace

int RunWindowed(const Options& options, RunSession& session) {
  const bool screenshot = !options.screenshot.empty();
  engine::WindowOptions windowOptions;
  windowOptions.size = {options.windowSize.width, options.windowSize.height};
  windowOptions.allowOffscreenDriver = screenshot;
  windowOptions.vsync = !screenshot;
  std::string error;
  // Declared before the game, so the GL context outlives the renderer's teardown.
  std::unique_ptr<engine::Window> window = engine::Window::Open(windowOptions, &error);
  if (!window) {
    std::fprintf(stderr, "fistfall: %s; run with --headless to play without a window\n",
                 error.c_str());
    return 1;
  }

  Game game(options);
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
  const auto followWindowSize = [&window] {
    engine::Cameras().SetScreenSize(window->drawableSize());
    engine::UserInterface().SetScreenSize(window->drawableSize());
  };
  followWindowSize();
  engine::InputService& input = engine::Input();
  if (!game.OpenFirstScene()) return 2;

  const long long frameLimit =
      options.frames ? *options.frames : (screenshot ? kDefaultScreenshotFrames : -1);
  const double secondsLimit = options.seconds.value_or(-1.0);
  FramePacer pacer(screenshot ? 0 : engine.clock().targetFrameRate());
  FrameStats stats;
  const auto started = Clock::now();
  auto previous = started;
  for (long long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
    const engine::WindowEvents events = window->PumpEvents(&input);
    if (events.quitRequested) break;
    if (events.resized) followWindowSize();

    const auto frameStart = Clock::now();
    const double delta =
        screenshot ? engine.virtualFrameTime() : SecondsBetween(previous, frameStart);
    previous = frameStart;
    session.BeforeFrame();
    engine.RunFrame(delta);
    const double frameCpu = SecondsBetween(frameStart, Clock::now()) * 1000.0;
    const double renderCpu = renderer->lastFrame().cpuMilliseconds;
    session.AfterFrame(frameCpu - renderCpu, renderCpu);

    if (options.stats) {
      const engine::RenderStats& drawn = renderer->lastFrame();
      if (const auto line = stats.Add({frameCpu, drawn.cpuMilliseconds, drawn.buildMilliseconds,
                                       drawn.drawCalls, drawn.batches, drawn.instances},
                                      delta)) {
        std::printf("%s\n", line->c_str());
        std::fflush(stdout);
      }
    }
    if (screenshot && frame + 1 == frameLimit)
      return WriteScreenshot(*renderer, options.screenshot) ? 0 : 1;
    window->SwapBuffers();
    if (engine.quitRequested() || session.ShouldStop()) break;
    if (secondsLimit > 0 && SecondsBetween(started, Clock::now()) >= secondsLimit) break;
    pacer.Wait();
  }
  return 0;
}

}  // namespace app
