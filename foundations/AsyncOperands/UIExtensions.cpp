/*
 * Animates single properties of interface components through one generic helper. Each public
 * function supplies a getter, a setter and an end value; the helper wraps them in a start function
 * and gives it, with a reference to the component, to the shared step runner.
 */
#include "foundations/AsyncOperands/UIExtensions.h"

#include <utility>

#include "engine/core/Ref.h"
#include "foundations/AsyncOperands/AsyncEssentials.h"

namespace AsyncOperands {
namespace {

// start + (target - start) * c(t) on one property of a component. The routine tests the
// component before every step, so the writer may use it freely.
template <class Target, class Value, class Read, class Write>
engine::RoutineHandle Lerp(Target& target, Read read, Write write, Value end, float duration,
                           std::shared_ptr<AsyncEffector> effector) {
  // The lambdas outlive this call, so they capture this reference and not `target`.
  const engine::Ref<Target> component(&target);
  StepStart start = [component, read, write, end] {
    // Value is deduced from `end`, so one body serves both float and vec4. The start is read once
    // per run of the start function and kept for the writer.
    const Value from = read(*component);
    return StepWriter([component, write, from, end](const StepProgress& step) {
      // From 0.2 to 0.8, an eased value of 0.5 writes 0.5.
      write(*component, from + (end - from) * step.eased);
    });
  };
  return AsyncEssentials::StartSteps(component, duration, std::move(effector), std::move(start));
}

}  // namespace

engine::RoutineHandle AsyncValue(engine::Slider& slider, float targetValue, float duration,
                                 std::shared_ptr<AsyncEffector> effector) {
  return Lerp(
      slider, [](const engine::Slider& s) { return s.value(); },
      [](engine::Slider& s, float v) { s.SetValue(v); }, targetValue, duration,
      std::move(effector));
}

engine::RoutineHandle AsyncFillAmount(engine::Image& image, float targetValue, float duration,
                                      std::shared_ptr<AsyncEffector> effector) {
  return Lerp(
      image, [](const engine::Image& i) { return i.fillAmount(); },
      [](engine::Image& i, float v) { i.SetFillAmount(v); }, targetValue, duration,
      std::move(effector));
}

engine::RoutineHandle AsyncColor(engine::Graphic& graphic, glm::vec4 target, float duration,
                                 std::shared_ptr<AsyncEffector> effector) {
  // The colour is a plain field, so a curve that overshoots stores channel values beyond the
  // target unclamped.
  return Lerp(
      graphic, [](const engine::Graphic& g) { return g.color; },
      [](engine::Graphic& g, const glm::vec4& c) { g.color = c; }, target, duration,
      std::move(effector));
}

}  // namespace AsyncOperands
