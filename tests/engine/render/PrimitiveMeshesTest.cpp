/*
 * Builds the vertex and index data of the primitive shapes and checks their geometry. Shapes lists
 * the meshes with their ideal volumes, BuildMeshData turns each into triangles, and the tests look
 * at stretched unit shapes, winding, closedness, vertex counts and outline normals. Corner finds
 * the position behind an entry of the index list, and Weld makes positions comparable where a
 * shape repeats a vertex.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/constants.hpp>

#include "engine/effects/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"

namespace {

using engine::Mesh;
using engine::MeshData;

using WeldedPoint = std::tuple<long long, long long, long long>;

// Rounds to steps of 0.0001, so vertices that are repeated at one place with different normals, or
// differ by rounding, become the same key: 0.50001 and 0.5 both give 5000. The result is a tuple
// because the edge map needs an ordering.
WeldedPoint Weld(const glm::vec3& p) {
  return {std::llround(p.x * 1e4), std::llround(p.y * 1e4), std::llround(p.z * 1e4)};
}

// The index is a place in the index list, not a vertex number, and is not checked here.
glm::vec3 Corner(const MeshData& data, size_t index) {
  return data.vertices[data.indices[index]].position;
}

// A volume of 0 also keeps a shape out of the test for closed solids. The tolerance is a fraction
// of the volume, not an absolute amount.
struct ShapeCase {
  const char* name;
  engine::MeshHandle mesh;
  double volume;  // of the ideal shape; 0 for the open plane
  double volumeTolerance;
};

// The capsule's height of 2 includes its caps, which leaves a cylinder of length 1 plus one whole
// sphere. The rounded box starts at 1 and loses what rounding removes: at the corners eight cubes
// of side 0.2 less one sphere, and along twelve edges of length 0.6 a square less a quarter disc,
// ending near 0.908. Curved shapes are made of flat facets and so miss the ideal volume slightly,
// hence their wider tolerances.
std::vector<ShapeCase> Shapes() {
  const float pi = glm::pi<float>();
  return {
      {"box", Mesh::Box({1, 2, 3}), 6.0, 1e-4},
      {"sphere", Mesh::Sphere(0.5f, 32), 4.0 / 3.0 * pi * 0.125, 0.03},
      {"capsule", Mesh::Capsule(0.5f, 2.0f, 32), pi * 0.25 * 1.0 + 4.0 / 3.0 * pi * 0.125, 0.03},
      {"cylinder", Mesh::Cylinder(0.5f, 2.0f, 32), pi * 0.25 * 2.0, 0.02},
      {"cone", Mesh::Cone(0.5f, 1.0f, 32), pi * 0.25 / 3.0, 0.02},
      {"rounded box", Mesh::RoundedBox({1, 1, 1}, 0.2f, 4),
       1.0 - (8 - 4.0 / 3.0 * pi) * 0.008 - 12 * (0.04 - pi * 0.01) * 0.6, 0.02},
      {"plane", Mesh::Plane({4, 6}), 0.0, 0.0},
  };
}

// The renderer draws every mesh as its shared unit shape stretched by unitScale(): that must
// land on the same surface, with the same normals, as the mesh built at its own size.
TEST(PrimitiveMeshesTest, TheScaledUnitShapeIsTheMeshItself) {
  std::vector<ShapeCase> shapes = Shapes();
  // Thin and flat proportions strain the stretching. Their volumes stay 0 because this test does
  // not read them.
  shapes.push_back({"slim capsule", Mesh::Capsule(0.09f, 1.5f), 0, 0});
  shapes.push_back({"flat rounded box", Mesh::RoundedBox({0.9f, 0.12f, 0.9f}, 0.05f), 0, 0});
  shapes.push_back({"tall cone", Mesh::Cone(0.14f, 0.26f), 0, 0});
  for (const ShapeCase& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const MeshData own = engine::BuildMeshData(*shape.mesh);
    const MeshData unit = engine::BuildMeshData(shape.mesh->unitMesh());
    const glm::vec3 scale = shape.mesh->unitScale();
    // Vertices are compared index by index below, which makes sense only if both meshes were built
    // in the same order.
    ASSERT_EQ(own.vertices.size(), unit.vertices.size());
    ASSERT_EQ(own.indices, unit.indices);
    const float largest = std::max({shape.mesh->size().x, shape.mesh->size().y, 1e-3f});
    for (size_t i = 0; i < own.vertices.size(); ++i) {
      const auto& expected = own.vertices[i];
      const auto& drawn = unit.vertices[i];
      ASSERT_LT(glm::distance(drawn.position * scale, expected.position), 2e-3f * largest) << i;
      // Under an uneven stretch normals are divided by the scale, not multiplied, to stay
      // perpendicular to the surface. The lower limit avoids a division by zero on an axis without
      // thickness. A dot product of 0.999 allows about 2.6 degrees.
      const glm::vec3 normal = glm::normalize(drawn.normal / glm::max(scale, glm::vec3(1e-6f)));
      ASSERT_GT(glm::dot(normal, expected.normal), 0.999f) << i;
    }
  }
}

TEST(PrimitiveMeshesTest, EveryShapeHasValidTrianglesAndUnitNormalsFacingOutwards) {
  for (const ShapeCase& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const MeshData data = engine::BuildMeshData(*shape.mesh);
    ASSERT_FALSE(data.indices.empty());
    ASSERT_EQ(data.indices.size() % 3, 0u);
    // Checked before Corner uses the indices to look up vertices.
    for (uint32_t index : data.indices) ASSERT_LT(index, data.vertices.size());
    float farthest = 0;
    for (const auto& vertex : data.vertices) {
      ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
      ASSERT_NEAR(glm::length(vertex.outlineNormal), 1.0f, 1e-4f);
      farthest = std::max(farthest, glm::length(vertex.position));
    }
    EXPECT_NEAR(data.boundingRadius, farthest, 1e-5f);
    for (size_t t = 0; t < data.indices.size(); t += 3) {
      const glm::vec3 a = Corner(data, t), b = Corner(data, t + 1), c = Corner(data, t + 2);
      // The cross product has twice the triangle's area as its length and points to the side from
      // which the corners run counter-clockwise.
      const glm::vec3 face = glm::cross(b - a, c - a);
      ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t / 3;
      // The sum of the three corner normals stands for the outward side, so a negative dot product
      // below means the corners are listed the wrong way round.
      const glm::vec3 shading = data.vertices[data.indices[t]].normal +
                                data.vertices[data.indices[t + 1]].normal +
                                data.vertices[data.indices[t + 2]].normal;
      ASSERT_GT(glm::dot(face, shading), 0.0f) << "triangle " << t / 3 << " winds inwards";
    }
  }
}

TEST(PrimitiveMeshesTest, SolidShapesAreClosedAndEncloseTheirVolume) {
  for (const ShapeCase& shape : Shapes()) {
    if (shape.volume == 0) continue;
    SCOPED_TRACE(shape.name);
    const MeshData data = engine::BuildMeshData(*shape.mesh);
    // Closed and consistently wound: every edge is used once in each direction.
    std::map<std::pair<WeldedPoint, WeldedPoint>, int> edges;
    double volume = 0;
    for (size_t t = 0; t < data.indices.size(); t += 3) {
      const glm::vec3 corners[3] = {Corner(data, t), Corner(data, t + 1), Corner(data, t + 2)};
      // Keys are directed edges. Neighbouring triangles with the same winding run along their
      // shared edge in opposite directions, so each direction should occur once.
      for (int i = 0; i < 3; ++i) ++edges[{Weld(corners[i]), Weld(corners[(i + 1) % 3])}];
      // The signed volume of the tetrahedron between the triangle and the origin. Over a closed
      // surface the parts outside the shape cancel, and the sum is positive when the triangles
      // face outwards.
      volume += glm::dot(corners[0], glm::cross(corners[1], corners[2])) / 6.0;
    }
    for (const auto& [edge, count] : edges) {
      ASSERT_EQ(count, 1) << "edge used twice the same way";
      const auto reverse = edges.find({edge.second, edge.first});
      ASSERT_NE(reverse, edges.end()) << "open edge";
    }
    EXPECT_NEAR(volume, shape.volume, shape.volume * shape.volumeTolerance);
  }
}

TEST(PrimitiveMeshesTest, VertexAndIndexCountsFollowTheSegments) {
  // Round shapes repeat the first column of vertices at the seam, so 24 sectors need 25 columns
  // and the sphere has 13 * 25 = 325 vertices. Its index count is (576 - 48) * 3 = 1584, as a pole
  // band has half the triangles of an ordinary one.
  const struct {
    engine::MeshHandle mesh;
    size_t vertices;
    size_t indices;
  } cases[] = {
      {Mesh::Box(), 24, 36},
      {Mesh::Plane(), 4, 6},
      // 12 rings of 24 sectors; the two pole bands have one triangle per sector.
      {Mesh::Sphere(0.5f, 24), 13 * 25, (12 * 24 * 2 - 2 * 24) * 3},
      // Six profile points (centre, rim, rim, rim, rim, centre) and three bands.
      {Mesh::Cylinder(0.5f, 1.0f, 16), 6 * 17, (16 + 16 * 2 + 16) * 3},
      // Three stops per rounded band and two flat ones: 8 x 8 per face.
      {Mesh::RoundedBox({1, 1, 1}, 0.25f, 3), 6 * 8 * 8, 6 * 7 * 7 * 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mesh->name());
    const MeshData data = engine::BuildMeshData(*c.mesh);
    EXPECT_EQ(data.vertices.size(), c.vertices);
    EXPECT_EQ(data.indices.size(), c.indices);
  }
}

TEST(PrimitiveMeshesTest, OutlineNormalsAgreeAtHardEdgesSoTheHullStaysClosed) {
  const MeshData box = engine::BuildMeshData(*Mesh::Box());
  for (const auto& vertex : box.vertices) {
    // Every box corner is shared by three faces: the hull pushes it along the diagonal.
    EXPECT_NEAR(std::abs(vertex.outlineNormal.x), 1.0f / std::sqrt(3.0f), 1e-4f);
    // The check above ignores signs; this one makes sure the normal points away from the centre
    // through its own corner.
    EXPECT_NEAR(glm::dot(vertex.outlineNormal, glm::normalize(vertex.position)), 1.0f, 1e-4f);
  }
}

}  // namespace
