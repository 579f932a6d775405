/*
 * Switches a component on and off and ties its routines to its owner's state. Hook calls go
 * through the owner's world, and routines through the current scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || IsDestroyed()) return;
  enabled_ = enabled;
  // The flag is already stored, but no hook runs for a component that is not yet created or whose
  // object is inactive.
  if (!owner_ || !owner_->activeInHierarchy() || !created_) return;
  if (enabled) {
    owner_->world().CallEnabled(*this);
  } else {
    owner_->world().CallDisabled(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && created_ && !IsDestroyed() && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // An inactive or dead owner cannot run routines; the routine is dropped unstarted.
  if (IsDestroyed() || !owner_ || !owner_->activeInHierarchy() || routine.IsEmpty()) {
    return RoutineHandle();
  }
  return RoutineScheduler::Current().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  // Stop() is called on a copy because the caller's handle is const.
  RoutineHandle copy = handle;
  copy.Stop();
}

void Component::StopAllRoutines() {
  if (routines_.empty()) return;
  RoutineScheduler::Current().StopAllOf(*this);
}

}  // namespace engine
