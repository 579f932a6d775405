/*
 * Turns a collider's local settings and its object's transform into a world shape, and tells the
 * physics world when that shape may be out of date. Setters report through MarkChanged and
 * transform changes through WorldPoseOutdated; neither computes a shape here. Both do nothing
 * while world_ is null, so a collider can be set up before it is enabled.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletObjects.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Never counted back, so a destroyed collider's number is not handed out again.
std::uint64_t collidersMade = 0;

struct Pose {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;  // signed, as a mirrored object places its offsets mirrored

  explicit Pose(const Transform& transform)
      : position(transform.position()),
        rotation(transform.rotation()),
        scale(transform.lossyScale()) {}
  // Scales, turns, then moves: with no rotation, local x 1 at scale -2 and position 5 lands at 3.
  glm::vec3 Place(const glm::vec3& local) const { return position + rotation * (scale * local); }
  glm::vec3 size() const { return glm::abs(scale); }
};

}  // namespace

Collider::Collider() : creationOrder_(collidersMade++) {}

// The derived shape is already destroyed here, so Forget must not call ComputeWorldShape.
Collider::~Collider() {
  if (world_) world_->Forget(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  center_ = center;
  MarkChanged();
}

void Collider::SetTrigger(bool trigger) {
  trigger_ = trigger;
  MarkChanged();  // a rigid body on the object takes its shape from a solid collider only
}

void Collider::OnEnabled() {
  Physics().Register(*this);
}

void Collider::OnDisabled() {
  if (world_) world_->Unregister(*this);
}

void Collider::WorldPoseOutdated() {
  if (world_) world_->Outdated(*this);
}

void Collider::MarkChanged() {
  if (world_) world_->ColliderChanged(*this);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkChanged();
}

WorldShape SphereCollider::ComputeWorldShape() const {
  const Pose pose(transform());
  const glm::vec3 size = pose.size();
  return WorldShape::Sphere(pose.Place(center()),
                            std::abs(radius_) * std::max({size.x, size.y, size.z}));
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  direction_ = direction;
  MarkChanged();
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
  const Pose pose(transform());
  const glm::vec3 size = pose.size();
  const int along = static_cast<int>(direction_);
  // The two axes across the capsule: along 1 (Y) picks 2 and 0.
  const float radius = std::abs(radius_) * std::max(size[(along + 1) % 3], size[(along + 2) % 3]);
  // Unscaled, height 2 and radius 0.5 leave 0.5; height 0.8 would give -0.1 and is clamped to 0.
  const float halfSegment = std::max(0.0f, std::abs(height_) * size[along] * 0.5f - radius);
  glm::vec3 localAxis(0.0f);
  localAxis[along] = 1.0f;
  const glm::vec3 halfAxis = pose.rotation * localAxis * halfSegment;
  const glm::vec3 middle = pose.Place(center());
  return WorldShape::Capsule(middle - halfAxis, middle + halfAxis, radius);
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = size;
  MarkChanged();
}

WorldShape BoxCollider::ComputeWorldShape() const {
  const Pose pose(transform());
  // The absolute value keeps half extents positive for mirrored objects: size 2 at scale -3 gives
  // 3.
  return WorldShape::Box(pose.Place(center()), glm::abs(size_ * pose.scale) * 0.5f, pose.rotation);
}

}  // namespace engine
