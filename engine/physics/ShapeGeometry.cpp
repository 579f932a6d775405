/*
 * Describes spheres, capsules and boxes in world space, works out their axis-aligned bounds, and
 * finds the rotation that lays +y along a direction. Each factory sets just the fields its kind
 * uses and leaves the rest at their defaults.
 */
#include "engine/physics/ShapeGeometry.h"

#include <cmath>

namespace engine {

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
  WorldShape shape;
  shape.kind = ShapeKind::Sphere;
  shape.center = center;
  shape.radius = radius;
  return shape;
}

WorldShape WorldShape::Capsule(const glm::vec3& point0, const glm::vec3& point1, float radius) {
  WorldShape shape;
  shape.kind = ShapeKind::Capsule;
  shape.center = (point0 + point1) * 0.5f;
  shape.halfAxis = (point1 - point0) * 0.5f;
  shape.radius = radius;
  return shape;
}

WorldShape WorldShape::Box(const glm::vec3& center, const glm::vec3& halfExtents,
                           const glm::quat& rotation) {
  WorldShape shape;
  shape.kind = ShapeKind::Box;
  shape.center = center;
  shape.halfExtents = halfExtents;
  shape.rotation = rotation;
  return shape;
}

void WorldShape::Bounds(glm::vec3& min, glm::vec3& max) const {
  glm::vec3 reach(radius);
  if (kind == ShapeKind::Capsule) {
    // A capsule is a sphere swept along its axis: halfAxis (0, -1, 0) with radius 0.5 reaches
    // (0.5, 1.5, 0.5).
    reach += glm::abs(halfAxis);
  } else if (kind == ShapeKind::Box) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // The matrix columns are the box's turned axes; summing their absolute values finds the
    // farthest corner without visiting all eight.
    reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
            glm::abs(axes[2]) * halfExtents.z;
  }
  min = center - reach;
  max = center + reach;
}

glm::quat RotationFromUp(const glm::vec3& axis) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const float cosine = glm::dot(up, axis);
  if (cosine > 1.0f - 1e-6f) return glm::quat(1, 0, 0, 0);
  // Here the cross product vanishes and s nears zero, so the general formula would divide by
  // almost nothing.
  if (cosine < -1.0f + 1e-6f) return glm::quat(0, 1, 0, 0);  // half a turn about x
  const glm::vec3 turnAxis = glm::cross(up, axis);
  const float s = std::sqrt((1.0f + cosine) * 2.0f);
  return glm::normalize(glm::quat(s * 0.5f, turnAxis.x / s, turnAxis.y / s, turnAxis.z / s));
}

}  // namespace engine
