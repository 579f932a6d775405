/*
 * Builds the easing curves and option sets that animations read. Each preset is just a start slope
 * and an end slope, which fix the cubic between (0, 0) and (1, 1).
 */
#include "foundations/AsyncOperands/AsyncEffector.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace AsyncOperands {
namespace {

// The Back curves' end slope is a single-precision constant; 4.22 gives the 0.0546 overshoot.
constexpr float kBackSlope = 4.22f;

}  // namespace

engine::Curve MakeLerpCurve(LerpCurves curves) {
  switch (curves) {
    case LerpCurves::Lineer:
      return engine::Curve::ZeroToOne(1.0f, 1.0f);
    case LerpCurves::InSine:
      return engine::Curve::ZeroToOne(0.0f, 2.0f);
    case LerpCurves::OutSine:
      return engine::Curve::ZeroToOne(2.0f, 0.0f);
    case LerpCurves::InBack:
      // At t = 0.5 this gives 0.2775 - 0.305 = -0.0275: the value dips below its start before
      // rising.
      return engine::Curve::ZeroToOne(0.0f, kBackSlope);
    case LerpCurves::OutBack:
      return engine::Curve::ZeroToOne(kBackSlope, 0.0f);
  }
  // Reached when an integer outside the enum, such as 5, was cast to it.
  throw std::out_of_range("curves: " + std::to_string(static_cast<int32_t>(curves)) +
                          " is not a LerpCurves value (0..4)");
}

AsyncEffector::AsyncEffector() : lerpCurve(engine::Curve::ZeroToOne(0.0f, 0.0f)) {}

// `curves` is looked at only without a `lerpCurve`, so a bad value throws only then.
AsyncEffector::AsyncEffector(LerpCurves curves, float delay, int32_t loop, TimeSteps timeSteps,
                             std::optional<engine::Curve> lerpCurve,
                             std::function<void()> onComplete)
    : lerpCurve(lerpCurve ? std::move(*lerpCurve) : MakeLerpCurve(curves)),
      onComplete(std::move(onComplete)),
      delay(delay),
      loop(loop),
      timeStep(timeSteps) {}

std::shared_ptr<AsyncEffector> EffectorOrDefault(std::shared_ptr<AsyncEffector> effector) {
  return effector ? std::move(effector) : std::make_shared<AsyncEffector>();
}

}  // namespace AsyncOperands
