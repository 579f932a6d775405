/*
 * Holds a body's settings and passes them, with forces and velocities, to its Bullet body. While
 * the body is registered with a physics world the simulation owns the velocities and the getters
 * read them there; otherwise the fields kept here count. Mass, gravity and kinematic changes go
 * through the world's RefreshBody, which calls back into ApplyMassAndGravity.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/physics/BulletObjects.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// The library treats a zero mass as immovable.
constexpr float kMinimumMass = 1e-7f;

}  // namespace

// Defined here because the owned BodyObject is only declared in the header, and its pointer needs
// the full type.
RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  if (world_) world_->Unregister(*this);
}

glm::vec3 RigidBody::velocity() const {
  return simulated() ? ToGlm(object_->body.getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
  velocity_ = velocity;
  if (simulated()) object_->body.setLinearVelocity(ToBullet(velocity));
}

glm::vec3 RigidBody::angularVelocity() const {
  return simulated() ? ToGlm(object_->body.getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& velocity) {
  angularVelocity_ = velocity;
  if (simulated()) object_->body.setAngularVelocity(ToBullet(velocity));
}

void RigidBody::SetMass(float mass) {
  // Zero and negative masses become the minimum, so a dynamic body never turns immovable by
  // accident.
  mass_ = std::max(kMinimumMass, mass);
  if (world_) world_->RefreshBody(*this);
}

void RigidBody::SetDrag(float drag) {
  // No refresh needed: the world reads the drags and the spin cap itself after each step.
  drag_ = std::max(0.0f, drag);
}

void RigidBody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
}

void RigidBody::SetMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
}

void RigidBody::SetUseGravity(bool useGravity) {
  // An unchanged value returns early, sparing the body a removal from the simulation and a new
  // addition.
  if (useGravity_ == useGravity) return;
  useGravity_ = useGravity;
  if (world_) world_->RefreshBody(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (world_) world_->RefreshBody(*this);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!simulated() || kinematic_) return;
  if (mode == ForceMode::Force) {
    object_->body.applyCentralForce(ToBullet(force));
  } else {
    object_->body.applyCentralImpulse(ToBullet(force));
  }
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!simulated() || kinematic_) return;
  if (mode == ForceMode::Force) {
    object_->body.applyTorque(ToBullet(torque));
  } else {
    object_->body.applyTorqueImpulse(ToBullet(torque));
  }
}

void RigidBody::OnEnabled() {
  Physics().Register(*this);
}

void RigidBody::OnDisabled() {
  if (world_) world_->Unregister(*this);
}

void RigidBody::ApplyMassAndGravity() {
  btRigidBody& body = object_->body;
  // A massless body is immovable to the library, as a kinematic one must be to the others.
  if (kinematic_) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    // Relies on the shape being built already; a different shape needs this run again.
    object_->shape.calculateLocalInertia(mass_, inertia);
    body.setMassProps(mass_, inertia);
  }
  body.updateInertiaTensor();
  const int kinematicFlag = btCollisionObject::CF_KINEMATIC_OBJECT;
  const int collisionFlags = body.getCollisionFlags();
  body.setCollisionFlags(kinematic_ ? collisionFlags | kinematicFlag
                                    : collisionFlags & ~kinematicFlag);
  const int gravityFlag = BT_DISABLE_WORLD_GRAVITY;
  // The flag keeps Bullet from giving the body the world's gravity when it is added.
  body.setFlags(useGravity_ ? body.getFlags() & ~gravityFlag : body.getFlags() | gravityFlag);
  // Comes after the mass, because Bullet turns this acceleration into a force using the mass it
  // holds.
  body.setGravity(useGravity_ && world_ ? ToBullet(world_->gravity()) : btVector3(0, 0, 0));
}

}  // namespace engine
