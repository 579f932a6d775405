#include "engine/effects/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// Negative or NaN designer sizes draw nothing rather than an inside-out shape.
float NonNegative(float value) {
  return std::isfinite(value) ? std::abs(value) : 0.0f;
}

glm::vec3 NonNegative(const glm::vec3& value) {
  return {NonNegative(value.x), NonNegative(value.y), NonNegative(value.z)};
}

int RoundSegments(int segments) {
  return std::max(segments, 3);
}

}  // namespace

Mesh::Mesh(const Shape& shape)
    : kind_(shape.kind),
      size_(shape.size),
      radius_(shape.radius),
      height_(shape.height),
      cornerRadius_(shape.cornerRadius),
      segments_(shape.segments),
      id_(NextMeshId()) {}

std::shared_ptr<const Mesh> Mesh::Make(const Shape& shape) {
  return std::shared_ptr<const Mesh>(new Mesh(shape));
}

std::shared_ptr<const Mesh> Mesh::Box(const glm::vec3& size) {
  const glm::vec3 extents = NonNegative(size);
  return Make({PrimitiveKind::Box, extents, 0, extents.y, 0, 1});
}

std::shared_ptr<const Mesh> Mesh::Sphere(float radius, int segments) {
  const float r = NonNegative(radius);
  return Make({PrimitiveKind::Sphere, glm::vec3(2 * r), r, 2 * r, 0, RoundSegments(segments)});
}

std::shared_ptr<const Mesh> Mesh::Capsule(float radius, float height, int segments) {
  const float r = NonNegative(radius);
  const float h = std::max(NonNegative(height), 2 * r);
  return Make({PrimitiveKind::Capsule, {2 * r, h, 2 * r}, r, h, 0, RoundSegments(segments)});
}

std::shared_ptr<const Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  const float r = NonNegative(radius);
  const float h = NonNegative(height);
  return Make({PrimitiveKind::Cylinder, {2 * r, h, 2 * r}, r, h, 0, RoundSegments(segments)});
}

std::shared_ptr<const Mesh> Mesh::Cone(float radius, float height, int segments) {
  const float r = NonNegative(radius);
  const float h = NonNegative(height);
  return Make({PrimitiveKind::Cone, {2 * r, h, 2 * r}, r, h, 0, RoundSegments(segments)});
}

std::shared_ptr<const Mesh> Mesh::Plane(const glm::vec2& size) {
  const glm::vec3 extents(NonNegative(size.x), 0.0f, NonNegative(size.y));
  return Make({PrimitiveKind::Plane, extents, 0, 0, 0, 1});
}

std::shared_ptr<const Mesh> Mesh::RoundedBox(const glm::vec3& size, float cornerRadius,
                                             int segments) {
  const glm::vec3 extents = NonNegative(size);
  const float corner =
      std::min(NonNegative(cornerRadius), 0.5f * std::min({extents.x, extents.y, extents.z}));
  return Make({PrimitiveKind::RoundedBox, extents, 0, extents.y, corner, std::max(segments, 1)});
}

std::string Mesh::name() const {
  switch (kind_) {
    case PrimitiveKind::Box:
      return "Box";
    case PrimitiveKind::Sphere:
      return "Sphere";
    case PrimitiveKind::Capsule:
      return "Capsule";
    case PrimitiveKind::Cylinder:
      return "Cylinder";
    case PrimitiveKind::Cone:
      return "Cone";
    case PrimitiveKind::Plane:
      return "Plane";
    case PrimitiveKind::RoundedBox:
      return "RoundedBox";
  }
  return "Mesh";
}

}  // namespace engine
