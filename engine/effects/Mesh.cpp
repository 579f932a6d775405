/*
 * Turns designer dimensions into immutable mesh handles, each tied to a shared unit shape. The
 * factories clean their input and pass a Shape to Make, which asks UnitOf for the unit shape and
 * the scale that leads back to the requested size. UnitOf keeps unit shapes in a mutex-guarded
 * table of weak pointers, so equal keys give the same mesh, and with it the same geometryId, for
 * as long as some handle holds it.
 */
#include "engine/effects/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace engine {
namespace {

uint64_t NextMeshId() {
  // Atomic, so meshes made on different threads still get different ids.
  static std::atomic<uint64_t> next{1};
  return next++;
}

// Negative or NaN designer sizes draw nothing rather than an inside-out shape.
float NonNegative(float value) {
  // A finite value loses its sign, so -2 becomes 2; NaN and the infinities become 0.
  return std::isfinite(value) ? std::abs(value) : 0.0f;
}

glm::vec3 NonNegative(const glm::vec3& value) {
  return {NonNegative(value.x), NonNegative(value.y), NonNegative(value.z)};
}

int RoundSegments(int segments) {
  // Three is the fewest segments that enclose an area.
  return std::max(segments, 3);
}

float Proportion(float value) {
  // Snaps to multiples of 1/1024, so 0.3 becomes 307/1024. Proportions that differ only by float
  // rounding then usually meet in one table key.
  return std::round(value * 1024.0f) / 1024.0f;
}

using ShapeKey = std::tuple<int, float, float, float, float, float, float, int>;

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
  glm::vec3 scale(1.0f);
  std::shared_ptr<const Mesh> unit = UnitOf(shape, scale);
  auto mesh = std::shared_ptr<Mesh>(new Mesh(shape));
  // The handle owns its unit shape, which keeps the table's weak pointer to it alive. Unit shapes
  // themselves skip Make, so their unit_ stays null and their scale 1.
  mesh->unit_ = std::move(unit);
  mesh->unitScale_ = scale;
  return mesh;
}

std::shared_ptr<const Mesh> Mesh::UnitOf(const Shape& shape, glm::vec3& scale) {
  Shape unit = shape;
  switch (shape.kind) {
    case PrimitiveKind::Box:
    case PrimitiveKind::Sphere:
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Cone:
      // Boxes, spheres, cylinders and cones stretch along each axis without changing shape.
      unit = {shape.kind, glm::vec3(1.0f), shape.kind == PrimitiveKind::Box ? 0.0f : 0.5f, 1.0f,
              0.0f,       shape.segments};
      // A sphere of radius 2 has size (4, 4, 4), so the unit sphere of radius 0.5 is scaled by 4.
      scale = shape.size;
      break;
    case PrimitiveKind::Plane:
      unit = {shape.kind, {1.0f, 0.0f, 1.0f}, 0.0f, 0.0f, 0.0f, shape.segments};
      // The plane's size is 0 along y. Its scale there is 1 instead, since a scale of 0 could not
      // be inverted.
      scale = {shape.size.x, 1.0f, shape.size.z};
      break;
    case PrimitiveKind::Capsule:
    case PrimitiveKind::RoundedBox: {
      // Round parts only scale evenly, so these keep their proportions and scale as a whole.
      const float largest = std::max({shape.size.x, shape.size.y, shape.size.z});
      // With every side 0 there is nothing to divide by, so a fixed unit shape is scaled down to a
      // point.
      if (largest <= 0.0f) {
        unit = {shape.kind, glm::vec3(1.0f), 0.5f, 1.0f, 0.0f, shape.segments};
        if (shape.kind == PrimitiveKind::RoundedBox) unit.radius = 0.0f;
        scale = glm::vec3(0.0f);
        break;
      }
      // A capsule of radius 0.5 and height 2 has size (1, 2, 1): it becomes (0.5, 1, 0.5) with
      // radius 0.25 and scale 2. One of radius 1 and height 4 gets the same unit shape with scale
      // 4.
      const glm::vec3 size(Proportion(shape.size.x / largest), Proportion(shape.size.y / largest),
                           Proportion(shape.size.z / largest));
      unit.size = size;
      unit.radius = Proportion(shape.radius / largest);
      unit.height = size.y;
      // Rounding can lift the corner above half the smallest side, so it is limited again: for a
      // side of 3/1024, half is 1.5/1024, which would round to 2/1024.
      unit.cornerRadius = std::min(Proportion(shape.cornerRadius / largest),
                                   0.5f * std::min({size.x, size.y, size.z}));
      scale = glm::vec3(largest);
      break;
    }
  }
  static std::mutex mutex;
  static std::map<ShapeKey, std::weak_ptr<const Mesh>> interned;
  const ShapeKey key{
      static_cast<int>(unit.kind), unit.size.x,  unit.size.y, unit.size.z, unit.radius, unit.height,
      unit.cornerRadius,           unit.segments};
  // Held across both lookup and insertion, so two threads asking for the same new shape cannot
  // each make one.
  const std::lock_guard lock(mutex);
  std::weak_ptr<const Mesh>& slot = interned[key];
  // A slot just added by operator[] and one whose mesh has died both give null here, and both are
  // filled below. A shape that died and is asked for again therefore gets a new id.
  if (auto existing = slot.lock()) return existing;
  auto made = std::shared_ptr<const Mesh>(new Mesh(unit));
  slot = made;
  // Shapes nobody holds any more are let go once the table has doubled since the last sweep.
  static size_t sweepAt = 64;
  // The sweep cannot remove the entry just added, because made still holds its mesh. If 40 entries
  // survive, the next sweep comes at 80; if 10 survive, at 64.
  if (interned.size() >= sweepAt) {
    std::erase_if(interned, [](const auto& entry) { return entry.second.expired(); });
    sweepAt = std::max<size_t>(64, 2 * interned.size());
  }
  return made;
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
  // Limited against the cleaned extents: a size of (4, 2, 6) with a corner of 3 gets a corner of
  // 1.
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
