/*
 * Turns a primitive's description into vertices and triangle indices centred on the origin. Round
 * shapes go through Lathe, which revolves a profile around y; boxes and the plane go through
 * AddFaceGrid, which lays a grid over a face and lets a callback shape each point. Both append to
 * the same MeshData and offset their indices by the vertices already there, so a shape can be
 * built from several calls. Outline normals and the bounding radius come last, since they need the
 * finished vertices.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/constants.hpp>

#include "engine/effects/Mesh.h"

namespace engine {
namespace {

// One point of a shape's outline in the (radius, height) half-plane, revolved around y.
// The profile runs from the bottom to the top; a point repeated with another normal makes a
// hard edge (a cylinder's rim).
struct ProfilePoint {
  float radius = 0;
  float y = 0;
  glm::vec2 normal{0.0f, 1.0f};  // (outwards, up)
};

void AddTriangle(MeshData& data, uint32_t a, uint32_t b, uint32_t c) {
  data.indices.insert(data.indices.end(), {a, b, c});
}

// Emits one ring of vertices per profile point and joins neighbouring rings with triangles that
// are counter-clockwise seen from outside. That winding relies on the profile running bottom to
// top. The profile must have at least one point and sectors must be positive.
void Lathe(MeshData& data, const std::vector<ProfilePoint>& profile, int sectors) {
  const auto base = static_cast<uint32_t>(data.vertices.size());
  // The first column is repeated at the full turn, so u can reach 1 there instead of wrapping back
  // to 0 inside the last sector.
  const auto ringSize = static_cast<uint32_t>(sectors + 1);
  // Distance travelled along the profile, which becomes v. A cylinder of radius 1 and height 2
  // travels 1 + 2 + 1 = 4, so its rims lie at v 0.25 and 0.75.
  std::vector<float> along(profile.size(), 0.0f);
  for (size_t k = 1; k < profile.size(); ++k) {
    along[k] = along[k - 1] + glm::distance(glm::vec2(profile[k].radius, profile[k].y),
                                            glm::vec2(profile[k - 1].radius, profile[k - 1].y));
  }
  const float total = std::max(along.back(), 1e-6f);
  for (size_t k = 0; k < profile.size(); ++k) {
    const ProfilePoint& point = profile[k];
    for (int j = 0; j <= sectors; ++j) {
      const float angle =
          glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(sectors);
      const glm::vec3 out(std::sin(angle), 0.0f, std::cos(angle));
      MeshVertex vertex;
      vertex.position = out * point.radius + glm::vec3(0.0f, point.y, 0.0f);
      vertex.normal = glm::normalize(out * point.normal.x + glm::vec3(0.0f, point.normal.y, 0.0f));
      vertex.uv = {static_cast<float>(j) / static_cast<float>(sectors), along[k] / total};
      data.vertices.push_back(vertex);
    }
  }
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    const ProfilePoint& lower = profile[k];
    const ProfilePoint& upper = profile[k + 1];
    if (lower.radius == upper.radius && lower.y == upper.y) continue;  // a hard edge's seam
    const auto lowRing = base + static_cast<uint32_t>(k) * ringSize;
    const auto highRing = lowRing + ringSize;
    for (uint32_t j = 0; j < static_cast<uint32_t>(sectors); ++j) {
      const uint32_t a = lowRing + j, b = a + 1, c = highRing + j, d = c + 1;
      // A ring of radius 0 is a single point, so the triangle with two corners on it would have no
      // area and is left out.
      if (lower.radius > 0) AddTriangle(data, a, b, c);
      if (upper.radius > 0) AddTriangle(data, b, d, c);
    }
  }
}

// Points of a half circle of `radius` around height `centreY`, from angle `from` to `to`
// (radians, -pi/2 at the bottom pole).
void AppendArc(std::vector<ProfilePoint>& profile, float radius, float centreY, float from,
               float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    const glm::vec2 direction(std::cos(angle), std::sin(angle));
    // The cosine of a float half pi can come out just below zero; the clamp keeps the pole's
    // radius from going negative.
    profile.push_back(
        {radius * std::max(direction.x, 0.0f), centreY + radius * direction.y, direction});
  }
}

// With 16 segments there are 8 rings, hence 9 profile points of 17 vertices each, 153 in all.
void BuildSphere(MeshData& data, const Mesh& mesh) {
  const int rings = std::max(2, mesh.segments() / 2);
  std::vector<ProfilePoint> profile;
  AppendArc(profile, mesh.radius(), 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), rings);
  Lathe(data, profile, mesh.segments());
}

// Height includes both caps: height 2 and radius 0.5 put the cap centres at -0.5 and 0.5. Each arc
// ends on its own equator, and the band Lathe adds between those two rings is the straight side.
void BuildCapsule(MeshData& data, const Mesh& mesh) {
  const int rings = std::max(2, mesh.segments() / 4);
  const float body = 0.5f * mesh.height() - mesh.radius();
  std::vector<ProfilePoint> profile;
  AppendArc(profile, mesh.radius(), -body, -glm::half_pi<float>(), 0.0f, rings);
  std::vector<ProfilePoint> top;
  AppendArc(top, mesh.radius(), body, 0.0f, glm::half_pi<float>(), rings);
  profile.insert(profile.end(), top.begin(), top.end());
  Lathe(data, profile, mesh.segments());
}

void BuildCylinder(MeshData& data, const Mesh& mesh) {
  const float r = mesh.radius(), h = 0.5f * mesh.height();
  Lathe(data,
        {{0, -h, {0, -1}},
         {r, -h, {0, -1}},
         {r, -h, {1, 0}},
         {r, h, {1, 0}},
         {r, h, {0, 1}},
         {0, h, {0, 1}}},
        mesh.segments());
}

void BuildCone(MeshData& data, const Mesh& mesh) {
  const float r = mesh.radius(), h = 0.5f * mesh.height();
  // The slant runs along (-r, height), so (height, r) is perpendicular to it and points outwards.
  // Radius 3 and height 4 give (0.8, 0.6). A cone with no size takes a fixed normal, as
  // normalizing a zero vector would give NaN.
  const glm::vec2 side = glm::length(glm::vec2(mesh.height(), r)) > 0
                             ? glm::normalize(glm::vec2(mesh.height(), r))
                             : glm::vec2(1, 0);
  Lathe(data, {{0, -h, {0, -1}}, {r, -h, {0, -1}}, {r, -h, side}, {0, h, side}}, mesh.segments());
}

// The six faces of an axis-aligned box, each spanned by (u, v) with cross(u, v) = normal.
struct BoxFace {
  glm::vec3 normal, u, v;
};
constexpr BoxFace kBoxFaces[] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// Picks the component of values that a signed unit axis lies on, without the sign: axis (0, 0, -1)
// with (1, 2, 3) gives 3.
float Along(const glm::vec3& axis, const glm::vec3& values) {
  return std::abs(glm::dot(axis, values));
}

// A grid over one face through the given stops (in units, -half..half along u and v); `shape`
// turns each grid point into the vertex.
template <class Shape>
void AddFaceGrid(MeshData& data, const BoxFace& face, const glm::vec3& half,
                 const std::vector<float>& stopsU, const std::vector<float>& stopsV,
                 Shape&& shape) {
  const auto base = static_cast<uint32_t>(data.vertices.size());
  // The lower limit keeps the uv division below finite when a side has zero length.
  const float halfU = std::max(Along(face.u, half), 1e-6f);
  const float halfV = std::max(Along(face.v, half), 1e-6f);
  for (float t : stopsV) {
    for (float s : stopsU) {
      const glm::vec3 onBox = face.normal * Along(face.normal, half) + face.u * s + face.v * t;
      MeshVertex vertex = shape(onBox, face.normal);
      // Set after shape has run and from the flat grid position, so callbacks can leave uv empty
      // and rounding does not shift the texture coordinates.
      vertex.uv = {0.5f + 0.5f * s / halfU, 0.5f + 0.5f * t / halfV};
      data.vertices.push_back(vertex);
    }
  }
  const auto columns = static_cast<uint32_t>(stopsU.size());
  for (uint32_t row = 0; row + 1 < stopsV.size(); ++row) {
    for (uint32_t column = 0; column + 1 < columns; ++column) {
      // Because cross(u, v) is the face normal, a, b, c run counter-clockwise seen from outside.
      // Each row holds one vertex per u stop, so adding columns moves one step along v.
      const uint32_t a = base + row * columns + column, b = a + 1;
      const uint32_t c = a + columns, d = c + 1;
      AddTriangle(data, a, b, c);
      AddTriangle(data, b, d, c);
    }
  }
}

// Each face gets its own four vertices, 24 in all, so that corners keep a separate flat normal per
// face.
void BuildBox(MeshData& data, const Mesh& mesh) {
  const glm::vec3 half = 0.5f * mesh.size();
  for (const BoxFace& face : kBoxFaces) {
    const float hu = Along(face.u, half), hv = Along(face.v, half);
    AddFaceGrid(data, face, half, {-hu, hu}, {-hv, hv}, [](const glm::vec3& p, const glm::vec3& n) {
      return MeshVertex{p, n, {}, n};
    });
  }
}

// Stops from -half to half with `steps` extra stops in each rounded band of width `corner`.
std::vector<float> RoundedStops(float half, float corner, int steps) {
  std::vector<float> stops;
  for (int i = 0; i <= steps; ++i) stops.push_back(-half + corner * static_cast<float>(i) / steps);
  for (int i = steps; i >= 0; --i) stops.push_back(half - corner * static_cast<float>(i) / steps);
  return stops;
}

// Needs a corner radius no larger than the smallest half extent; beyond that the inner box would
// turn inside out and the clamp would have its limits reversed.
void BuildRoundedBox(MeshData& data, const Mesh& mesh) {
  const float corner = mesh.cornerRadius();
  if (corner <= 0.0f) return BuildBox(data, mesh);
  const glm::vec3 half = 0.5f * mesh.size();
  const glm::vec3 inner = half - glm::vec3(corner);
  const int steps = std::max(1, mesh.segments());
  for (const BoxFace& face : kBoxFaces) {
    AddFaceGrid(data, face, half, RoundedStops(Along(face.u, half), corner, steps),
                RoundedStops(Along(face.v, half), corner, steps),
                [&](const glm::vec3& p, const glm::vec3&) {
                  // The nearest point of the inner box is the centre of the rounding. With half 1
                  // and corner 0.2, (1, 1, 0) has core (0.8, 0.8, 0) and moves to about (0.941,
                  // 0.941, 0), while points on the flat part stay put. A point on a face is at
                  // least corner away from its core, so the normalize never sees zero.
                  const glm::vec3 core = glm::clamp(p, -inner, inner);
                  const glm::vec3 normal = glm::normalize(p - core);
                  return MeshVertex{core + normal * corner, normal, {}, normal};
                });
  }
}

// Uses the upward face with a half height of 0, giving a single quad at y = 0 that faces up only.
void BuildPlane(MeshData& data, const Mesh& mesh) {
  const glm::vec3 half = 0.5f * mesh.size();
  AddFaceGrid(data, kBoxFaces[2], glm::vec3(half.x, 0.0f, half.z), {-half.x, half.x},
              {-half.z, half.z}, [](const glm::vec3& p, const glm::vec3& n) {
                return MeshVertex{p, n, {}, n};
              });
}

struct PositionKey {
  long long x, y, z;
  bool operator==(const PositionKey&) const = default;
};
struct PositionKeyHash {
  size_t operator()(const PositionKey& key) const {
    return std::hash<long long>()(key.x * 73856093LL ^ key.y * 19349663LL ^ key.z * 83492791LL);
  }
};

PositionKey KeyOf(const glm::vec3& position) {
  constexpr float kWeld = 1e4f;
  return {std::llround(position.x * kWeld), std::llround(position.y * kWeld),
          std::llround(position.z * kWeld)};
}

// Gives vertices that share a position one common direction, so geometry pushed out along it does
// not split at hard edges. A cube corner sums three face normals to (1, 1, 1), or about 0.577 on
// each axis. Where the normals cancel out, each vertex keeps its own.
void ComputeOutlineNormals(MeshData& data) {
  std::unordered_map<PositionKey, glm::vec3, PositionKeyHash> sums;
  for (const MeshVertex& vertex : data.vertices) sums[KeyOf(vertex.position)] += vertex.normal;
  for (MeshVertex& vertex : data.vertices) {
    const glm::vec3 sum = sums[KeyOf(vertex.position)];
    vertex.outlineNormal = glm::length(sum) > 1e-5f ? glm::normalize(sum) : vertex.normal;
  }
}

}  // namespace

MeshData BuildMeshData(const Mesh& mesh) {
  MeshData data;
  switch (mesh.kind()) {
    case PrimitiveKind::Box:
      BuildBox(data, mesh);
      break;
    case PrimitiveKind::Sphere:
      BuildSphere(data, mesh);
      break;
    case PrimitiveKind::Capsule:
      BuildCapsule(data, mesh);
      break;
    case PrimitiveKind::Cylinder:
      BuildCylinder(data, mesh);
      break;
    case PrimitiveKind::Cone:
      BuildCone(data, mesh);
      break;
    case PrimitiveKind::Plane:
      BuildPlane(data, mesh);
      break;
    case PrimitiveKind::RoundedBox:
      BuildRoundedBox(data, mesh);
      break;
  }
  ComputeOutlineNormals(data);
  // The radius is measured from the origin, not from a fitted centre; a box of size 2 on each side
  // gives about 1.732.
  for (const MeshVertex& vertex : data.vertices) {
    data.boundingRadius = std::max(data.boundingRadius, glm::length(vertex.position));
  }
  return data;
}

}  // namespace engine
