#pragma once
// Exact geometry of the collider shapes, kept beside the tests as the oracle the collision
// library's answers are checked against: overlap of any two shapes (touching counts), and where
// a ray or a swept sphere first enters a shape.
#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/ShapeGeometry.h"

namespace exact {

bool ShapesOverlap(const engine::WorldShape& a, const engine::WorldShape& b);

struct ShapeEntry {
  float distance;    // along the unit direction
  glm::vec3 normal;  // outward, at the point of contact
};
// Where a sphere of `castRadius` (0: a ray) leaving `origin` along the unit `direction` first
// touches `shape`, within `maxDistance`. A cast that starts touching the shape never hits it.
std::optional<ShapeEntry> CastAgainst(const engine::WorldShape& shape, const glm::vec3& origin,
                                      const glm::vec3& direction, float castRadius,
                                      float maxDistance);

}  // namespace exact
