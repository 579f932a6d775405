#pragma once
// What a scene tells the navigation about its play area: the walkable rectangle on the ground
// (x-z plane), the static obstacles standing on it, and the radius the mesh is shrunk by so an
// agent's centre never comes closer than that to an edge or an obstacle.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The footprint of a static obstacle (a box or a cylinder standing on the ground); it blocks
// walking over its whole height.
struct NavObstacle {
  enum class Shape { Box, Cylinder };

  static NavObstacle Box(const glm::vec2& centre, const glm::vec2& halfExtents,
                         float yawDegrees = 0.0f) {
    return {Shape::Box, centre, halfExtents, 0.0f, yawDegrees};
  }
  static NavObstacle Cylinder(const glm::vec2& centre, float radius) {
    return {Shape::Cylinder, centre, glm::vec2(0.0f), radius, 0.0f};
  }

  Shape shape = Shape::Box;
  glm::vec2 centre{0.0f};       // (x, z)
  glm::vec2 halfExtents{0.5f};  // box: half size along its own x and z
  float radius = 0.5f;          // cylinder
  float yawDegrees = 0.0f;      // box: turn about +y, as a transform's yaw

  bool operator==(const NavObstacle&) const = default;
};

struct NavMeshSettings {
  glm::vec2 min{-100.0f, -100.0f};  // (x, z) corner of the walkable ground
  glm::vec2 max{100.0f, 100.0f};
  std::vector<NavObstacle> obstacles;
  float agentRadius = 0.5f;
  float groundHeight = 0.0f;
  // Voxel size of the mesh build: finer follows obstacle outlines closer but builds slower
  // (the default 200 x 200 area: about 40 ms at 0.5, three times that at 0.25; README.md).
  float cellSize = 0.5f;
  // Cell size of the horde's flow-field grid.
  float flowCellSize = 1.0f;

  bool operator==(const NavMeshSettings&) const = default;
};

// Empty when a mesh can be built from `settings`; else the error line saying why not (corners
// swapped, narrower than an agent, not finite, cells too small or too many).
std::string UnbuildableReason(const NavMeshSettings& settings);

}  // namespace engine
