#pragma once
// A rigid body's kinematic switch applied after a delay of real (unscaled) time, so it also
// happens while the game is paused. It runs as a routine of `owner` and therefore ends,
// unapplied, if the owner's object is deactivated or destroyed first; a body destroyed
// meanwhile is left alone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/RigidBody.h"

namespace Tarn::Helpers::PhysicsBodyExtensions {

// Sets `c`'s kinematic flag to `value` after `delay` real seconds.
engine::RoutineHandle SetKinematic(engine::Ref<engine::RigidBody> c, bool value,
                                   engine::Component& owner, float delay);

}  // namespace Tarn::Helpers::PhysicsBodyExtensions
