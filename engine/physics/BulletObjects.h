#pragma once
// Engine-private: the collision library's objects behind the physics world, its colliders and
// its rigid bodies. Only engine/physics/*.cpp include this; the public headers forward-declare
// them.
#include <variant>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ShapeGeometry.h"

namespace engine {

inline btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

// The library's convex shape for a world shape, rebuilt in place (so its address stays put) only
// when the kind or the size changes. Spheres and capsules carry their radius as the margin,
// exactly. A box gets a thin margin: the library keeps it inside the extents and rounds edges
// and corners by it, so faces are exact and a corner lies under a millimetre inside ours.
class LibraryShape {
 public:
  btConvexShape& Fit(const WorldShape& shape);

 private:
  std::variant<std::monostate, btSphereShape, btCapsuleShape, btBoxShape> shape_;
  btConvexShape* current_ = nullptr;
  ShapeKind kind_ = ShapeKind::Sphere;
  glm::vec3 size_{0.0f};  // sphere: (radius); capsule: (radius, half segment); box: half extents
};

// Where the library places a world shape: its centre, turned so that a capsule's segment, which
// the library lays along local y, runs along ours.
btTransform PoseOf(const WorldShape& shape);

// What a Collider holds of the library: the collision object the queries test, whose user
// pointer is the collider, and the world shape it was last placed as.
struct ColliderObject {
  explicit ColliderObject(void* collider);
  ColliderObject(const ColliderObject&) = delete;
  ColliderObject& operator=(const ColliderObject&) = delete;

  // Shape and pose as `shape` stands; false when it stands there already.
  bool Place(const WorldShape& shape);

  btCollisionObject object;
  LibraryShape shape;
  WorldShape placed;
  bool hasPlace = false;
};

// The simulated side: the rigid bodies and the ground plane. Made when the first body
// appears, so that runs without bodies pay nothing for it.
class DynamicsWorld {
 public:
  explicit DynamicsWorld(const glm::vec3& gravity);
  ~DynamicsWorld();
  DynamicsWorld(const DynamicsWorld&) = delete;
  DynamicsWorld& operator=(const DynamicsWorld&) = delete;

  btDiscreteDynamicsWorld& world() { return world_; }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btStaticPlaneShape groundShape_;
  btRigidBody ground_;
};

// What a RigidBody holds of the library: its body and its shape, a single part placed in the
// body's frame (the collider's offset and axis), so that the body's origin is the object's.
struct BodyObject {
  BodyObject();
  BodyObject(const BodyObject&) = delete;
  BodyObject& operator=(const BodyObject&) = delete;

  // `collider` null: the bare sphere. `position` and `rotation` are the body's pose.
  void BuildShape(const WorldShape* collider, const glm::vec3& position, const glm::quat& rotation);

  btCompoundShape shape;
  std::variant<std::monostate, btSphereShape, btCapsuleShape, btBoxShape> part;
  btRigidBody body;
  // The pose last written to the transform (or taken from it): a transform that differs was
  // moved by the game, and the body follows it.
  glm::vec3 writtenPosition{0.0f};
  glm::quat writtenRotation{1, 0, 0, 0};
};

}  // namespace engine
