#pragma once
// Animations without a target, and the ways to stop animations.
#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "foundations/AsyncOperands/AsyncEffector.h"
#include "foundations/AsyncOperands/CoroutineOwner.h"

namespace AsyncOperands {

namespace AsyncVirtual {

// Feeds from + (to - from) * c(t) to `action` at every step; an empty action only keeps the
// timing (onComplete still runs).
engine::RoutineHandle Float(float from, float to, float duration, std::function<void(float)> action,
                            std::shared_ptr<AsyncEffector> effector = nullptr);

void KillAllAsyncs();

}  // namespace AsyncVirtual

namespace GenericExtensions {

// Stops the animation behind `handle`, leaving its target at its last value and without
// onComplete. The object it is called on plays no part.
template <class AnyObject>
void KillAsync(const AnyObject&, const engine::RoutineHandle& handle) {
  CoroutineOwner::KillOperand(handle);
}

}  // namespace GenericExtensions

}  // namespace AsyncOperands
