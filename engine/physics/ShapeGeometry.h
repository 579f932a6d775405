#pragma once
// Exact geometry of the collider shapes as they stand in the world (scale applied): overlap of
// any two shapes, and where a ray or a swept sphere first enters a shape. The collision library
// only finds candidates by bounding box; every answer the game sees is decided here, so a query
// sphere that misses a capsule by a hair is a miss and a touch is a hit, with no contact margin.
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

enum class ShapeKind : unsigned char { Sphere, Capsule, Box };

struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  glm::vec3 center{0.0f};
  float radius = 0;                // sphere, capsule
  glm::vec3 halfAxis{0.0f};        // capsule: from the centre to one cap's centre
  glm::vec3 halfExtents{0.0f};     // box
  glm::quat rotation{1, 0, 0, 0};  // box

  static WorldShape Sphere(const glm::vec3& center, float radius);
  // A capsule whose caps are centred on `point0` and `point1`.
  static WorldShape Capsule(const glm::vec3& point0, const glm::vec3& point1, float radius);
  static WorldShape Box(const glm::vec3& center, const glm::vec3& halfExtents,
                        const glm::quat& rotation);

  glm::vec3 capStart() const { return center - halfAxis; }
  glm::vec3 capEnd() const { return center + halfAxis; }
  // Corners of the world-aligned box around the shape.
  void Bounds(glm::vec3& min, glm::vec3& max) const;

  bool operator==(const WorldShape&) const = default;
};

// Touching counts as overlapping.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

struct ShapeEntry {
  float distance;    // along the unit direction
  glm::vec3 normal;  // outward, at the point of contact
};
// Where a sphere of `castRadius` (0: a ray) leaving `origin` along the unit `direction` first
// touches `shape`, within `maxDistance`. A cast that starts touching the shape never hits it.
std::optional<ShapeEntry> CastAgainst(const WorldShape& shape, const glm::vec3& origin,
                                      const glm::vec3& direction, float castRadius,
                                      float maxDistance);

// The rotation that turns +y onto the unit vector `axis`.
glm::quat RotationFromUp(const glm::vec3& axis);

}  // namespace engine
