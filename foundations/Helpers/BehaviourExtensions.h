#pragma once
// A component switch applied after a delay of real (unscaled) time, so it also happens while
// the game is paused. It runs as a routine of `owner` and therefore ends, unapplied, if the
// owner's object is deactivated or destroyed first; a target destroyed meanwhile is left alone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Tarn::Helpers::BehaviourExtensions {

// Enables or disables `c` after `delay` real seconds.
engine::RoutineHandle SetEnabledDelayed(engine::Ref<engine::Component> c, bool value,
                                        engine::Component& owner, float delay);

}  // namespace Tarn::Helpers::BehaviourExtensions
