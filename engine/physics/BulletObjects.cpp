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

}  // namespace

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
