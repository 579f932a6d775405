#pragma once
// A rigid body: its scene object falls under gravity, is pushed by forces and spun by torques,
// and lands on the ground plane y = 0. The physics world steps it in every fixed step (with the
// clock's fixed-step length) and writes its position and rotation back to the object's
// transform; setting the transform yourself moves the body there, keeping its velocity.
// A kinematic body is not simulated: it follows its transform and still pushes other bodies.
//
// The body's shape is the first enabled solid (non-trigger) collider on the same object, as
// that collider stands; without one it is a small sphere, so that it still lands. Bodies collide
// with the ground and with one another; the scene's colliders without a body only serve queries.
//
// Only an enabled body on an active object is simulated; forces and torques added to any other
// are dropped. Its velocities are kept while it is switched off.
#include <cstddef>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;
struct BodyObject;

enum class ForceMode {
  Force,    // spread over the next fixed step: the velocity changes by force / mass x step
  Impulse,  // at once: the velocity changes by force / mass
};

class RigidBody : public Component {
 public:
  // Radius of the sphere a body without a solid collider is given.
  static constexpr float kBareBodyRadius = 0.05f;

  RigidBody();
  ~RigidBody() override;

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // Radians per second about each world axis.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear drag: each step the velocity is divided by 1 + drag x step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // A cap on the spin, so that a small piece spun hard stays readable on screen.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);

  // At the centre of mass (the object's position).
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;

  bool simulated() const { return world_ != nullptr; }
  void ApplyMassAndGravity();

  std::unique_ptr<BodyObject> object_;
  // Kept by the physics world while the body is registered with it.
  PhysicsWorld* world_ = nullptr;
  std::size_t registryIndex_ = 0;
  bool shapeOutdated_ = false;

  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7;
  bool useGravity_ = true;
  bool kinematic_ = false;
};

}  // namespace engine
