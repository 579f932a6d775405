#pragma once
// The navigation mesh of the play area: built with Recast from the walkable rectangle and the
// obstacle footprints, queried with Detour (nearest polygon, on-mesh test, paths).
// One tile covers the whole rectangle; a rebuild replaces it outright.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMeshSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMesh {
 public:
  // The area is flat: a point counts as on the mesh when it lies over a polygon and at most
  // this far above or below the ground. Points the mesh hands out lie on the ground.
  static constexpr float kOnMeshHeightTolerance = 0.5f;
  // The height of the agents the mesh is built for and the crowd steers.
  static constexpr float kAgentHeight = 2.0f;

  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces the mesh; on failure (logged) the mesh is empty and every query answers "no".
  bool Build(const NavMeshSettings& settings);
  bool built() const { return navMesh_ != nullptr; }
  const NavMeshSettings& settings() const { return settings_; }
  double lastBuildMilliseconds() const { return lastBuildMilliseconds_; }

  bool IsOnMesh(const glm::vec3& point) const;
  // The mesh point nearest `point` within the box of `halfExtents` around it.
  std::optional<glm::vec3> Nearest(const glm::vec3& point, const glm::vec3& halfExtents) const;
  // Corners of the shortest path, `from` and `to` snapped to the mesh; false when either end
  // is off the mesh or no path joins them (a partial path still fills `corners`).
  bool FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const;

  // Each polygon's outline, (x, z) per corner; the horde rasterises these into its grids.
  void ForEachPolygon(const std::function<void(std::span<const glm::vec2>)>& visit) const;

  // Detour's own objects, for the crowd variant (engine-private use).
  dtNavMesh* detourMesh() const { return navMesh_; }
  // Detour's surface lies a voxel or so above the ground; it is asked at its own height.
  glm::vec3 ToDetour(const glm::vec3& point) const {
    return point + glm::vec3(0, surfaceOffset_, 0);
  }
  const dtQueryFilter& filter() const { return *filter_; }

 private:
  void Clear();

  NavMeshSettings settings_;
  dtNavMesh* navMesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  double lastBuildMilliseconds_ = 0;
  float surfaceOffset_ = 0.0f;
};

}  // namespace engine
