#pragma once
// The shared body of the delayed switches (enable a component, activate an object, make a body
// kinematic): wait real seconds on the owner, then apply only if the target still exists.
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Tarn::Helpers::detail {

template <class T, class Apply>
engine::Routine DelayedSwitchEnum(engine::Ref<T> target, float delay, Apply apply) {
  co_await engine::WaitRealSeconds{delay};
  if (T* alive = target.get()) apply(*alive);
}

template <class T, class Apply>
engine::RoutineHandle StartDelayedSwitch(engine::Component& owner, engine::Ref<T> target,
                                         float delay, Apply apply) {
  return owner.StartRoutine(DelayedSwitchEnum(std::move(target), delay, std::move(apply)));
}

}  // namespace Tarn::Helpers::detail
