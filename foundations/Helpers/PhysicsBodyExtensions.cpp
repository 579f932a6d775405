/*
 * Hands a rigid body's kinematic change to the shared delayed switch, which carries it out later.
 */
#include "foundations/Helpers/PhysicsBodyExtensions.h"

#include <utility>

#include "foundations/Helpers/DelayedSwitch.h"

namespace Tarn::Helpers::PhysicsBodyExtensions {

engine::RoutineHandle SetKinematic(engine::Ref<engine::RigidBody> c, bool value,
                                   engine::Component& owner, float delay) {
  // The lambda copies value because it runs after this call has returned.
  return detail::StartDelayedSwitch(owner, std::move(c), delay,
                                    [value](engine::RigidBody& body) { body.SetKinematic(value); });
}

}  // namespace Tarn::Helpers::PhysicsBodyExtensions
