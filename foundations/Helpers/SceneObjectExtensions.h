#pragma once
// A scene object switch applied after a delay of real (unscaled) time, so it also happens
// while the game is paused. It runs as a routine of `owner` and therefore ends, unapplied, if
// the owner's object is deactivated or destroyed first; a target destroyed meanwhile is left
// alone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace Tarn::Helpers::SceneObjectExtensions {

// Activates or deactivates `c` after `delay` real seconds.
engine::RoutineHandle SetActive(engine::Ref<engine::SceneObject> c, bool value,
                                engine::Component& owner, float delay);

}  // namespace Tarn::Helpers::SceneObjectExtensions
