#pragma once
// Vertex data for the procedural primitives of engine/effects Mesh, built on the CPU once per
// mesh. Triangles wind so that cross(b - a, c - a) points out of the shape; the renderer sets
// its front-face rule to match the world's left-handed axes.
//
// Every vertex also carries an outline normal: the average of the normals of every vertex at
// the same position, so the outline hull pushed out along it stays closed at hard edges
// (a box's corners, a cylinder's rims) instead of splitting apart.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Mesh;

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  glm::vec3 outlineNormal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  // Radius of the sphere around the origin that holds every vertex (for culling).
  float boundingRadius = 0.0f;
};

MeshData BuildMeshData(const Mesh& mesh);

}  // namespace engine
