/*
 * Hands a scene object's activation change to the shared delayed switch, returning its routine
 * handle.
 */
#include "foundations/Helpers/SceneObjectExtensions.h"

#include <utility>

#include "foundations/Helpers/DelayedSwitch.h"

namespace Tarn::Helpers::SceneObjectExtensions {

engine::RoutineHandle SetActive(engine::Ref<engine::SceneObject> c, bool value,
                                engine::Component& owner, float delay) {
  // value is captured by copy, since the parameter is gone when the switch runs.
  return detail::StartDelayedSwitch(
      owner, std::move(c), delay,
      [value](engine::SceneObject& target) { target.SetActive(value); });
}

}  // namespace Tarn::Helpers::SceneObjectExtensions
