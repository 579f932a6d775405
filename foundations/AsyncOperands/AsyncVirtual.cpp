/*
 * Runs a timed animation with no object behind it by handing a callback to the shared step runner,
 * and forwards the stop-everything call to the owner component.
 */
#include "foundations/AsyncOperands/AsyncVirtual.h"

#include <utility>

#include "foundations/AsyncOperands/AsyncEssentials.h"

namespace AsyncOperands::AsyncVirtual {

engine::RoutineHandle Float(float from, float to, float duration, std::function<void(float)> action,
                            std::shared_ptr<AsyncEffector> effector) {
  StepStart start = [from, to, action = std::move(action)] {
    return StepWriter([from, to, action](const StepProgress& step) {
      // From 10 to 20, an eased value of 0.25 passes 12.5.
      if (action) action(from + (to - from) * step.eased);
    });
  };
  return AsyncEssentials::StartSteps(nullptr, duration, std::move(effector), std::move(start));
}

void KillAllAsyncs() {
  CoroutineOwner::KillAllAsyncs();
}

}  // namespace AsyncOperands::AsyncVirtual
