#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::SetTimeScale(float scale) {
  timeScale_ = std::max(0.0f, scale);
  fixedDeltaTime_ = kBaseFixedStep * timeScale_;
}

void Clock::SetTargetFrameRate(int framesPerSecond) {
  targetFrameRate_ = std::clamp(framesPerSecond, 1, 1000);
}

void Clock::BeginFrame(double realDeltaSeconds) {
  ++frameCount_;
  const double real = std::max(0.0, realDeltaSeconds);
  unscaledDeltaTime_ = static_cast<float>(real);
  unscaledTime_ += real;
  // A long stall (a breakpoint, a slow load) must not fast-forward the game.
  const double capped = std::min(real, static_cast<double>(maximumDeltaTime_));
  deltaTime_ = static_cast<float>(capped * timeScale_);
  time_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
}

bool Clock::NextFixedStep() {
  // A step shorter than a microsecond would only spin; at time scale 0 it is 0 anyway.
  if (fixedDeltaTime_ <= 1e-6f || fixedAccumulator_ + 1e-9 < fixedDeltaTime_) {
    inFixedStep_ = false;
    if (fixedDeltaTime_ <= 1e-6f) fixedAccumulator_ = 0;
    return false;
  }
  fixedAccumulator_ -= fixedDeltaTime_;
  fixedTime_ += fixedDeltaTime_;
  inFixedStep_ = true;
  return true;
}

}  // namespace engine
