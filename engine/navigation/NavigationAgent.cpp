/*
 * Holds an agent's destination and passes joining, leaving and warping on to the navigation
 * service, which does the walking and fills in the agent's private state.
 */
#include "engine/navigation/NavigationAgent.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

NavigationAgent::NavigationAgent() = default;
NavigationAgent::~NavigationAgent() = default;

void NavigationAgent::SetDestination(const glm::vec3& destination) {
  if (!std::isfinite(destination.x) || !std::isfinite(destination.y) ||
      !std::isfinite(destination.z)) {
    Log::Warning("navigation agent on '" + sceneObject().name() +
                 "': ignored a destination that is not a finite point");
    return;
  }
  destination_ = destination;
  hasDestination_ = true;
}

float NavigationAgent::remainingDistance() const {
  if (!hasDestination_) return 0.0f;
  // Height is left out, so a destination on another level directly above counts as reached.
  const glm::vec3 offset = destination_ - transform().position();
  return std::sqrt(offset.x * offset.x + offset.z * offset.z);
}

bool NavigationAgent::Warp(const glm::vec3& position) {
  // An agent that is not registered has no system_ yet, so the current engine's service is looked
  // up.
  return (system_ ? *system_ : Navigation()).Warp(*this, position);
}

void NavigationAgent::OnEnabled() {
  Navigation().Register(*this);
}

void NavigationAgent::OnDisabled() {
  // Null when the service was destroyed first.
  if (system_) system_->Unregister(*this);
}

}  // namespace engine
