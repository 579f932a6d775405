#pragma once
// Colliders: spheres, capsules and boxes that the physics queries find. A collider follows its
// scene object's transform: its centre offset and size are in the object's local space and
// scaled by the object's lossy scale (a sphere by the largest axis, a capsule's radius by the
// larger of the two axes across it). Moving, turning or scaling the object is seen by the next
// query, even within the same frame.
//
// Only an enabled collider on an active object is found. Its layer is its scene object's
// layer() (0..31), read when a query runs; a layer outside that range matches no mask.
// A trigger collider is found by queries like any other unless the query leaves triggers out.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformWatch.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

class PhysicsWorld;
struct ColliderObject;

class Collider : public Component, private TransformWatch {
 public:
  ~Collider() override;

  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  int layer() const { return sceneObject().layer(); }

  // The component of type T on this collider's object or the nearest of its parents.
  template <class T>
  T* GetComponentInParent() const {
    return sceneObject().GetComponentInParent<T>();
  }

  // Queries list what they find in this order (see PhysicsWorld.h).
  std::uint64_t creationOrder() const { return creationOrder_; }

  // The shape as it stands in the world now.
  virtual WorldShape ComputeWorldShape() const = 0;

 protected:
  Collider();
  void OnEnabled() override;
  void OnDisabled() override;
  // Size changes made by the derived shapes.
  void MarkChanged();

 private:
  friend class PhysicsWorld;
  friend class CollisionQueries;

  // Queued with the physics world to be placed again before the next query.
  void WorldPoseOutdated() override;

  glm::vec3 center_{0.0f};
  bool trigger_ = false;
  // Made on the first registration and kept, so that switching on and off costs no memory.
  std::unique_ptr<ColliderObject> object_;
  // Kept by the physics world while the collider is registered with it.
  PhysicsWorld* world_ = nullptr;
  std::size_t registryIndex_ = 0;
  // Placed where it no longer stands: it waits in the world's list of colliders to place
  // again (at this index), and queries pass over it.
  bool outdated_ = false;
  std::size_t outdatedIndex_ = 0;
  // Where it stands now, once a query has worked that out.
  WorldShape pending_;
  // How far the shape reaches from its object's position, worked out with the object at this
  // world scale; turning and moving leave it as it is.
  float reach_ = 0;
  glm::vec3 reachScale_{0.0f};
  std::uint64_t creationOrder_;
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  WorldShape ComputeWorldShape() const override;

 private:
  float radius_ = 0.5f;
};

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // End to end, caps included; a height below twice the radius leaves a sphere.
  float height() const { return height_; }
  void SetHeight(float height);
  CapsuleDirection direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction);
  WorldShape ComputeWorldShape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

class BoxCollider : public Collider {
 public:
  // Full edge lengths.
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);
  WorldShape ComputeWorldShape() const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine
