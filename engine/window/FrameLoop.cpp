#include "engine/window/FrameLoop.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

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
    } else if (std::chrono::duration<double>(now - next_).count() > period_) {
      next_ = now;
    }
  }

 private:
  double period_;
  Clock::time_point next_;
};

}  // namespace

void RunFrameLoop(int framesPerSecond, std::function<bool()> frame) {
  FramePacer pacer(framesPerSecond);
  while (frame()) pacer.Wait();
}

}  // namespace engine
