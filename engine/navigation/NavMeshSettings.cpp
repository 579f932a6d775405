/*
 * Checks a navmesh request before a build and words the refusal as a ready log line.
 */
#include "engine/navigation/NavMeshSettings.h"

#include <cmath>

namespace engine {

std::string UnbuildableReason(const NavMeshSettings& s) {
  // Written as what must hold, so a NaN radius or cell size fails its comparison and is refused
  // too. With the defaults each side must exceed 2 * 0.5 + 0.5 = 1.5, and 200 / 0.5 gives 400
  // cells.
  const bool buildable =
      std::isfinite(s.min.x) && std::isfinite(s.min.y) && std::isfinite(s.max.x) &&
      std::isfinite(s.max.y) && s.max.x - s.min.x > 2.0f * s.agentRadius + s.cellSize &&
      s.max.y - s.min.y > 2.0f * s.agentRadius + s.cellSize && s.agentRadius >= 0.0f &&
      s.cellSize >= 0.05f && s.flowCellSize >= s.cellSize &&
      // Detour keeps vertices in 16 bits of voxels.
      (s.max.x - s.min.x) / s.cellSize < 60000.0f && (s.max.y - s.min.y) / s.cellSize < 60000.0f;
  if (buildable) return {};
  return "navmesh: the walkable rectangle (" + std::to_string(s.min.x) + ", " +
         std::to_string(s.min.y) + ")-(" + std::to_string(s.max.x) + ", " +
         std::to_string(s.max.y) + ") with agent radius " + std::to_string(s.agentRadius) +
         " and cell size " + std::to_string(s.cellSize) + " cannot be built; the mesh is unchanged";
}

}  // namespace engine
