#pragma once
// The options of one animation: easing curve, delay, passes, clock and completion callback.
// Effectors are shared (std::shared_ptr) and only read by the animations: an animation copies
// `loop` and reads `delay` when it starts, and re-reads `lerpCurve`, `timeStep` and
// `onComplete` at every step, so editing a shared effector reaches animations already running.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Curve.h"

namespace AsyncOperands {

// Built-in easing curves, each a two-key curve from (0, 0) to (1, 1). The "Sine" pair is
// quadratic; the "Back" pair overshoots by about 0.0546.
enum class LerpCurves : int32_t {
  Lineer = 0,   // t
  InSine = 1,   // t^2
  OutSine = 2,  // 2t - t^2
  InBack = 3,   // 2.22t^3 - 1.22t^2
  OutBack = 4,  // 2.22t^3 - 5.44t^2 + 4.22t
};

// Which clock advances an animation, and when its value is written.
enum class TimeSteps : int32_t {
  Frame = 0,         // scaled frame time, written during the frame's routines
  FixedStep = 1,     // one physics step length per frame
  EndOfFrame = 2,    // scaled frame time, written after the frame has been rendered
  UnscaledTime = 3,  // real frame time: keeps running while the game is paused
};

// The curve built for a LerpCurves value; throws std::out_of_range naming "curves" otherwise.
engine::Curve MakeLerpCurve(LerpCurves curves);

class AsyncEffector {
 public:
  // Ease in and out, c(t) = 3t^2 - 2t^3: what every operation uses when given no effector.
  AsyncEffector();
  // A caller's own `lerpCurve` is used unchanged and `curves` is then ignored.
  explicit AsyncEffector(LerpCurves curves, float delay = 0, int32_t loop = 0,
                         TimeSteps timeSteps = TimeSteps::Frame,
                         std::optional<engine::Curve> lerpCurve = std::nullopt,
                         std::function<void()> onComplete = {});

  engine::Curve lerpCurve;
  std::function<void()> onComplete;  // called once when the animation finishes normally
  float delay = 0;                   // real seconds before the first step; <= 0 means none
  int32_t loop = 0;                  // passes; -1 for ever; anything else below 2 is one pass
  TimeSteps timeStep = TimeSteps::Frame;
};

// The effector an operation runs with: the given one, or a fresh parameterless one.
std::shared_ptr<AsyncEffector> EffectorOrDefault(std::shared_ptr<AsyncEffector> effector);

}  // namespace AsyncOperands
