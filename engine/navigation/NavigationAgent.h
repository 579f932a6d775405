#pragma once
// A navigation agent walks its scene object over the navmesh towards its destination: it
// writes the object's position every fixed step and, with updateRotation, turns it to face the
// way it walks (the object's rotation becomes a pure yaw; tilt a child for anything else).
//
// While the component is disabled or its object inactive, the agent is out of the steering and
// leaves the transform to others (a knockback may slide it); enabled again, it rejoins at the
// transform's current position, snapped to the mesh. An agent that is enabled too far from the
// mesh stands where it is and reports !isOnNavMesh() until its object is moved near the mesh.
//
// Settings are read every fixed step, so a change (speed 0 for a stun, a slower speed for a
// freeze) takes effect at the next step; the agent has no acceleration to wait for.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavigationSystem;

class NavigationAgent : public Component {
 public:
  NavigationAgent();
  ~NavigationAgent() override;

  float speed = 3.5f;  // metres per second
  // Its body: two agents keep the sum of their radii apart. (Edges and obstacles keep the
  // mesh's agentRadius away, set for the whole area.)
  float radius = 0.5f;
  float stoppingDistance = 0.0f;  // it stops this close to its destination
  float baseOffset = 0.0f;        // height of the object's pivot above the mesh surface
  float angularSpeed = 360.0f;    // degrees per second it turns at, when updateRotation
  bool updateRotation = true;

  void SetDestination(const glm::vec3& destination);
  const glm::vec3& destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  // Forgets the destination: the agent stands (and still makes way for others).
  void ResetPath() { hasDestination_ = false; }
  // Horizontal distance to the destination (0 without one).
  float remainingDistance() const;

  // True while the agent is in the steering, standing on the mesh.
  bool isOnNavMesh() const { return membership_ == Membership::OnMesh; }
  // Its movement over the last fixed step, per second (zero while out of the steering).
  const glm::vec3& velocity() const { return velocity_; }

  // Moves the agent (and its object) to the mesh point nearest `position`. False, and
  // nothing moves, when no mesh is near it.
  bool Warp(const glm::vec3& position);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class NavigationSystem;
  enum class Membership { None, OnMesh, OffMesh };

  glm::vec3 destination_{0.0f};
  bool hasDestination_ = false;
  glm::vec3 velocity_{0.0f};
  NavigationSystem* system_ = nullptr;
  Membership membership_ = Membership::None;
  int slot_ = -1;
  glm::vec3 lastWritten_{0.0f};          // the object position the service last wrote or placed
  glm::vec2 facing_{0.0f, 1.0f};         // (x, z) it is turning towards its heading
  glm::vec2 writtenFacing_{0.0f, 1.0f};  // last facing written to the transform
};

}  // namespace engine
