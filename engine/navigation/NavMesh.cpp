/*
 * Turns a flat rectangle with obstacle footprints into a single-tile Detour mesh and answers
 * position and path queries on it. Build runs Recast's stages in order, from voxels through
 * regions and contours to polygons, then hands the result to Detour and makes a query object over
 * it. Recast puts the surface slightly above the ground, so Build records that offset; the query
 * methods shift their probes up by it and give results back at ground height. The queries also
 * read the settings stored by Build, and answer negatively while there is no query object.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Vertical voxel size. The agent's height of 2.0 becomes ceil(2.0 / 0.2) = 10 voxels and the climb
// of 0.4 becomes 2.
constexpr float kCellHeight = 0.2f;
constexpr float kAgentClimb = 0.4f;
// Detour polygons hold at most six vertices, and dtCreateNavMeshData refuses a mesh with a larger
// limit.
constexpr int kMaxVertsPerPoly = 6;
constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// Build sets this bit on walkable polygons and the constructor's filter asks for it; the two must
// agree or queries find no polygon.
constexpr unsigned short kWalkFlag = 1;
constexpr float kPathEndHalfExtents[3] = {2.0f, 4.0f, 2.0f};

// Recast reports its failures through the context; they are worth a line in the log.
class LoggingContext : public rcContext {
 public:
  LoggingContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_PROGRESS) return;
    Log::Warning("navmesh build: " + std::string(message, static_cast<size_t>(length)));
  }
};

// Pairs each Recast allocation with its own free function, so the early returns in Build release
// whatever was allocated up to then.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
  void operator()(T* pointer) const { Free(pointer); }
};
template <class T, void (*Free)(T*)>
using RecastPtr = std::unique_ptr<T, RecastDeleter<T, Free>>;

// Gives the footprint as a convex outline in (x, z), which is what rcMarkConvexPolyArea requires.
std::vector<glm::vec2> FootprintOutline(const NavObstacle& obstacle) {
  std::vector<glm::vec2> outline;
  if (obstacle.shape == NavObstacle::Shape::Box) {
    const float yaw = glm::radians(obstacle.yawDegrees);
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    const glm::vec2 h = obstacle.halfExtents;
    for (const glm::vec2 corner :
         {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)}) {
      // The transform's yaw turns +z towards +x.
      outline.push_back(obstacle.centre +
                        glm::vec2(corner.x * c + corner.y * s, -corner.x * s + corner.y * c));
    }
    return outline;
  }
  // A polygon drawn around the circle, so the blocked area never falls short of it.
  constexpr int kSides = 24;
  // The circle touches the middle of each side, so the corners must lie further out: with 24 sides
  // the factor is 1 / cos(7.5 degrees), about 1.0086, or 1.0086 for a radius of 1.
  const float outer = obstacle.radius / std::cos(std::numbers::pi_v<float> / kSides);
  for (int i = 0; i < kSides; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
    outline.push_back(obstacle.centre + outer * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return outline;
}

}  // namespace

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(kWalkFlag);
  filter_->setExcludeFlags(0);
}

NavMesh::~NavMesh() {
  Clear();
}

// The query goes first because it points into the mesh. Resetting both pointers lets this run
// again on an empty object, as happens when a failed Build is followed by the destructor.
void NavMesh::Clear() {
  dtFreeNavMeshQuery(query_);
  query_ = nullptr;
  dtFreeNavMesh(navMesh_);
  navMesh_ = nullptr;
}

bool NavMesh::Build(const NavMeshSettings& settings) {
  if (const std::string reason = UnbuildableReason(settings); !reason.empty()) {
    Log::Error(reason);
    return false;
  }
  const auto started = std::chrono::steady_clock::now();
  // From here on a failure leaves no mesh, since navMesh_ and query_ are only set again at the
  // end.
  Clear();
  settings_ = settings;
  LoggingContext context;
  const float cs = settings.cellSize;
  const float ground = settings.groundHeight;
  // The margin of 1 below the ground and above the agent's height keeps the ground plane inside
  // the voxel volume instead of on its boundary.
  const float bmin[3] = {settings.min.x, ground - 1.0f, settings.min.y};
  const float bmax[3] = {settings.max.x, ground + NavMesh::kAgentHeight + 1.0f, settings.max.y};
  int width = 0;
  int height = 0;
  rcCalcGridSize(bmin, bmax, cs, &width, &height);
  const int walkableHeight = static_cast<int>(std::ceil(NavMesh::kAgentHeight / kCellHeight));
  const int walkableClimb = static_cast<int>(std::floor(kAgentClimb / kCellHeight));
  // Rounded up so the clearance is never less than the radius: a radius of 0.5 with cells of 0.3
  // gives 2 cells, or 0.6.
  const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));

  RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&context, *solid, width, height, bmin, bmax, cs, kCellHeight)) {
    Log::Error("navmesh: out of memory for the heightfield");
    return false;
  }
  const float groundVerts[] = {settings.min.x, ground,         settings.min.y, settings.min.x,
                               ground,         settings.max.y, settings.max.x, ground,
                               settings.max.y, settings.max.x, ground,         settings.min.y};
  // The winding matters: both triangles have normals pointing up. In reverse order
  // rcMarkWalkableTriangles would see a downward face and leave the ground unwalkable.
  const int groundTris[] = {0, 1, 2, 0, 2, 3};
  unsigned char groundAreas[2] = {0, 0};
  rcMarkWalkableTriangles(&context, 45.0f, groundVerts, 4, groundTris, 2, groundAreas);
  if (!rcRasterizeTriangles(&context, groundVerts, 4, groundTris, groundAreas, 2, *solid,
                            walkableClimb)) {
    return false;
  }
  RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *compact)) {
    return false;
  }
  solid.reset();
  // Obstacles are cut out before the erosion, so they grow by the agent radius like the edges.
  for (const NavObstacle& obstacle : settings.obstacles) {
    std::vector<float> verts;
    for (const glm::vec2& corner : FootprintOutline(obstacle)) {
      verts.insert(verts.end(), {corner.x, ground, corner.y});
    }
    // Spans inside the outline become RC_NULL_AREA, which the later stages treat as not walkable.
    // The height range covers the whole voxel volume, so the ground spans are sure to fall within
    // it.
    rcMarkConvexPolyArea(&context, verts.data(), static_cast<int>(verts.size() / 3), ground - 1.0f,
                         ground + NavMesh::kAgentHeight + 1.0f, RC_NULL_AREA, *compact);
  }
  if (walkableRadius > 0 && !rcErodeWalkableArea(&context, walkableRadius, *compact)) return false;
  // Monotone partitioning: a flat rectangle with a few holes needs no watershed, and it is the
  // cheapest pass, which matters when the arena is re-centred.
  if (!rcBuildRegionsMonotone(&context, *compact, 0, 8, 20)) return false;

  // The last argument limits edge length in voxels, so 12 world units become 24 at a cell size of
  // 0.5.
  RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  // Outlines stay within about half a voxel of the voxelised edge.
  if (!contours ||
      !rcBuildContours(&context, *compact, 0.6f, static_cast<int>(12.0f / cs), *contours)) {
    return false;
  }
  RecastPtr<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&context, *contours, kMaxVertsPerPoly, *polys)) return false;
  // The ground is flat: no height detail is needed, and Detour makes do with the polygons.
  if (polys->npolys == 0) {
    Log::Error("navmesh: nothing of the walkable rectangle is left once the obstacles are cut out");
    return false;
  }
  // Recast leaves polygon flags at zero, and the filter would reject every polygon without this.
  for (int i = 0; i < polys->npolys; ++i) {
    if (polys->areas[i] == RC_WALKABLE_AREA) polys->flags[i] = kWalkFlag;
  }
  // Vertices are stored as voxel counts from bmin, with y second. On flat ground the first vertex
  // speaks for all: with ground 0 and bmin.y -1, a stored height of 6 gives -1 + 6 * 0.2 - 0 =
  // 0.2.
  surfaceOffset_ = polys->bmin[1] + static_cast<float>(polys->verts[1]) * kCellHeight - ground;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.walkableHeight = NavMesh::kAgentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = kAgentClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cs;
  params.ch = kCellHeight;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Log::Error("navmesh: Detour refused the polygon mesh");
    return false;
  }
  navMesh_ = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds and frees it along with
  // itself; on failure it is still ours to free.
  if (!navMesh_ || dtStatusFailed(navMesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Clear();
    Log::Error("navmesh: Detour could not take the tile");
    return false;
  }
  query_ = dtAllocNavMeshQuery();
  if (!query_ || dtStatusFailed(query_->init(navMesh_, kQueryNodes))) {
    Clear();
    Log::Error("navmesh: Detour could not make a query");
    return false;
  }
  lastBuildMilliseconds_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return true;
}

bool NavMesh::IsOnMesh(const glm::vec3& point) const {
  if (!query_) return false;
  const float extents[3] = {settings_.cellSize, 1.0f, settings_.cellSize};
  dtPolyRef ref = 0;
  float nearest[3];
  bool overPoly = false;
  const glm::vec3 probe = ToDetour(point);
  query_->findNearestPoly(&probe.x, extents, filter_.get(), &ref, nearest, &overPoly);
  // The reference must be tested before nearest is read, because nearest is not filled in when no
  // polygon is found. Height is judged from the caller's point against the ground, not from the
  // raised probe.
  if (!ref || std::abs(point.y - settings_.groundHeight) > kOnMeshHeightTolerance) return false;
  // A point on a polygon's very edge counts, as agents snapped to the mesh end up there.
  const float dx = nearest[0] - point.x;
  const float dz = nearest[2] - point.z;
  // The limit is a squared distance, so 1e-6 allows 0.001 units sideways.
  return overPoly || dx * dx + dz * dz <= 1e-6f;
}

std::optional<glm::vec3> NavMesh::Nearest(const glm::vec3& point,
                                          const glm::vec3& halfExtents) const {
  if (!query_) return std::nullopt;
  dtPolyRef ref = 0;
  glm::vec3 nearest;
  const glm::vec3 probe = ToDetour(point);
  query_->findNearestPoly(&probe.x, &halfExtents.x, filter_.get(), &ref, &nearest.x);
  if (!ref) return std::nullopt;
  // Recast lays its surface a voxel above the ground; the ground itself is where things stand.
  nearest.y = settings_.groundHeight;
  // Detour picks among polygons whose bounds touch the box; the point itself may lie outside.
  const glm::vec3 offset = glm::abs(nearest - point);
  // Since nearest.y is already the ground height, the vertical limit is measured from the ground:
  // a point 1.5 above it fails with a half extent of 1.
  if (offset.x > halfExtents.x || offset.y > halfExtents.y || offset.z > halfExtents.z) {
    return std::nullopt;
  }
  return nearest;
}

bool NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to,
                       std::vector<glm::vec3>& corners) const {
  corners.clear();
  if (!query_) return false;
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  glm::vec3 start;
  glm::vec3 end;
  const glm::vec3 fromProbe = ToDetour(from);
  const glm::vec3 toProbe = ToDetour(to);
  query_->findNearestPoly(&fromProbe.x, kPathEndHalfExtents, filter_.get(), &startRef, &start.x);
  query_->findNearestPoly(&toProbe.x, kPathEndHalfExtents, filter_.get(), &endRef, &end.x);
  if (!startRef || !endRef) return false;
  dtPolyRef path[kMaxPathPolys];
  int pathCount = 0;
  query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(), path, &pathCount,
                   kMaxPathPolys);
  if (pathCount == 0) return false;
  // When the target cannot be reached, Detour returns the way to the closest polygon it found, so
  // only the last entry tells whether the path is whole.
  const bool complete = path[pathCount - 1] == endRef;
  // A partial path ends at the spot on its last polygon closest to the target.
  if (!complete) query_->closestPointOnPoly(path[pathCount - 1], &toProbe.x, &end.x, nullptr);
  float straight[kMaxCorners * 3];
  int cornerCount = 0;
  query_->findStraightPath(&start.x, &end.x, path, pathCount, straight, nullptr, nullptr,
                           &cornerCount, kMaxCorners);
  for (int i = 0; i < cornerCount; ++i) {
    corners.emplace_back(straight[i * 3], settings_.groundHeight, straight[i * 3 + 2]);
  }
  return complete;
}

// The outline buffer is reused from one polygon to the next, so the span is valid only during the
// call to visit.
void NavMesh::ForEachPolygon(const std::function<void(std::span<const glm::vec2>)>& visit) const {
  if (!navMesh_) return;
  const dtNavMesh& mesh = *navMesh_;
  std::vector<glm::vec2> outline;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    // Tile slots without a header hold no data.
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      outline.clear();
      for (int v = 0; v < poly.vertCount; ++v) {
        const float* vertex = &tile->verts[poly.verts[v] * 3];
        outline.emplace_back(vertex[0], vertex[2]);
      }
      visit(outline);
    }
  }
}

}  // namespace engine
