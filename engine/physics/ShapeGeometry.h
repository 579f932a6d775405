#pragma once
// The collider shapes as they stand in the world (scale applied). The physics world builds the
// collision library's shapes and their broadphase bounds from them, and asks the library every
// query; comparing two of them tells it whether a collider moved.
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

// The rotation that turns +y onto the unit vector `axis`.
glm::quat RotationFromUp(const glm::vec3& axis);

}  // namespace engine
