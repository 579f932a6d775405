/*
 * Switches a component on or off later by wrapping the wanted state in a callback and handing it,
 * with the target, to the shared delayed-switch routine.
 */
#include "foundations/Helpers/BehaviourExtensions.h"

#include <utility>

#include "foundations/Helpers/DelayedSwitch.h"

namespace Tarn::Helpers::BehaviourExtensions {

engine::RoutineHandle SetEnabledDelayed(engine::Ref<engine::Component> c, bool value,
                                        engine::Component& owner, float delay) {
  return detail::StartDelayedSwitch(
      owner, std::move(c), delay, [value](engine::Component& target) { target.SetEnabled(value); });
}

}  // namespace Tarn::Helpers::BehaviourExtensions
