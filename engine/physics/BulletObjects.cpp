#include "engine/physics/BulletObjects.h"

#include <algorithm>

#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// Pools sized for a handful of pieces in flight, not for a physics sandbox.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

// The library rounds box corners by the margin; keep it within a thin box's half size.
constexpr float kBoxMargin = 0.04f;
// Queries test boxes only as round as the library needs: with a thinner margin its ray test
// can step through the margin into the box and lose the hit.
constexpr float kQueryBoxMargin = 1e-3f;

}  // namespace

btConvexShape& LibraryShape::Fit(const WorldShape& shape) {
  glm::vec3 size = shape.halfExtents;
  if (shape.kind == ShapeKind::Sphere) size = glm::vec3(shape.radius, 0, 0);
  if (shape.kind == ShapeKind::Capsule) {
    size = glm::vec3(shape.radius, glm::length(shape.halfAxis), 0);
  }
  if (current_ && shape.kind == kind_ && size == size_) return *current_;
  kind_ = shape.kind;
  size_ = size;
  switch (shape.kind) {
    case ShapeKind::Sphere:
      current_ = &shape_.emplace<btSphereShape>(size.x);
      break;
    case ShapeKind::Capsule:
      current_ = &shape_.emplace<btCapsuleShape>(size.x, 2 * size.y);
      break;
    case ShapeKind::Box: {
      auto& box = shape_.emplace<btBoxShape>(ToBullet(size));
      box.setMargin(std::min(kQueryBoxMargin, std::min({size.x, size.y, size.z})));
      current_ = &box;
      break;
    }
  }
  return *current_;
}

btTransform PoseOf(const WorldShape& shape) {
  glm::quat rotation = shape.rotation;
  if (shape.kind == ShapeKind::Capsule) {
    const float halfSegment = glm::length(shape.halfAxis);
    rotation =
        halfSegment > 1e-6f ? RotationFromUp(shape.halfAxis / halfSegment) : glm::quat(1, 0, 0, 0);
  }
  return ToBullet(shape.center, rotation);
}

ColliderObject::ColliderObject(void* collider) {
  object.setUserPointer(collider);
}

bool ColliderObject::Place(const WorldShape& next) {
  if (hasPlace && next == placed) return false;
  object.setCollisionShape(&shape.Fit(next));
  // Most moves only carry a shape along; its turn is worked out again only when it turned.
  const bool turned = !hasPlace || next.kind != placed.kind || next.halfAxis != placed.halfAxis ||
                      next.rotation != placed.rotation;
  btTransform pose = turned ? PoseOf(next) : object.getWorldTransform();
  pose.setOrigin(ToBullet(next.center));
  object.setWorldTransform(pose);
  placed = next;
  hasPlace = true;
  return true;
}

DynamicsWorld::DynamicsWorld(const glm::vec3& gravity)
    : configuration_(SmallPools()),
      dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
      groundShape_(btVector3(0, 1, 0), 0),
      ground_(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape_)) {
  world_.setGravity(ToBullet(gravity));
  world_.addRigidBody(&ground_);
}

DynamicsWorld::~DynamicsWorld() {
  world_.removeRigidBody(&ground_);
}

BodyObject::BodyObject()
    : shape(false, 1), body(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &shape)) {
  // Pieces resting on the ground must wake the moment the game pushes them again.
  body.setActivationState(DISABLE_DEACTIVATION);
}

void BodyObject::BuildShape(const WorldShape* collider, const glm::vec3& position,
                            const glm::quat& rotation) {
  while (shape.getNumChildShapes() > 0) shape.removeChildShapeByIndex(0);
  const glm::quat toBody = glm::conjugate(rotation);
  btTransform local = btTransform::getIdentity();
  btCollisionShape* child = nullptr;
  if (!collider) {
    child = &part.emplace<btSphereShape>(RigidBody::kBareBodyRadius);
  } else {
    local.setOrigin(ToBullet(toBody * (collider->center - position)));
    switch (collider->kind) {
      case ShapeKind::Sphere:
        child = &part.emplace<btSphereShape>(collider->radius);
        break;
      case ShapeKind::Capsule: {
        const float halfSegment = glm::length(collider->halfAxis);
        const glm::vec3 axis =
            halfSegment > 1e-6f ? toBody * (collider->halfAxis / halfSegment) : glm::vec3(0, 1, 0);
        local.setRotation(ToBullet(RotationFromUp(axis)));
        child = &part.emplace<btCapsuleShape>(collider->radius, 2 * halfSegment);
        break;
      }
      case ShapeKind::Box: {
        auto& box = part.emplace<btBoxShape>(ToBullet(collider->halfExtents));
        const glm::vec3& half = collider->halfExtents;
        box.setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
        local.setRotation(ToBullet(toBody * collider->rotation));
        child = &box;
        break;
      }
    }
  }
  shape.addChildShape(local, child);
}

}  // namespace engine
