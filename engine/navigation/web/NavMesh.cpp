// The browser build's navigation mesh: Recast/Detour cannot be built there, so the walkable
// area is kept as what it is, the rectangle shrunk by the agent radius minus the obstacle
// footprints grown by it. On-mesh tests are exact; nearest points are the area's own; paths
// are an A* search over a grid of the area (the cell size of the desktop mesh, at most
// 0.25 m) pulled straight wherever a line stays walkable. The horde's walk grid is filled
// from the same cells, so agents and queries agree on where one may stand.
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <string>

#include "engine/core/Log.h"

// The header only declares Detour's types; this build defines them as its own. The area lives
// in the "mesh"; the query and filter have nothing to hold.
class dtQueryFilter {};
class dtNavMeshQuery {};

class dtNavMesh {
 public:
  explicit dtNavMesh(const engine::NavMeshSettings& settings) : s(settings) {}

  // Closer than this to a boundary is off the area; a point the area hands out lies just
  // inside it, so it reads as on the area again.
  static constexpr float kSlack = 1e-4f;

  const engine::NavMeshSettings s;
  float cell = 0.25f;
  int width = 0;
  int depth = 0;
  std::vector<uint8_t> open;  // cell centres on the area

  // How far `p` lies outside the obstacle's footprint (negative inside), and the footprint
  // point nearest it with the outward direction there.
  static float Outside(const engine::NavObstacle& o, glm::vec2 p, glm::vec2* surface,
                       glm::vec2* outward) {
    if (o.shape == engine::NavObstacle::Shape::Cylinder) {
      const glm::vec2 d = p - o.centre;
      const float length = glm::length(d);
      const glm::vec2 n = length > 1e-6f ? d / length : glm::vec2(1.0f, 0.0f);
      if (surface) *surface = o.centre + n * o.radius;
      if (outward) *outward = n;
      return length - o.radius;
    }
    const float yaw = glm::radians(o.yawDegrees);
    const float c = std::cos(yaw);
    const float sn = std::sin(yaw);
    const glm::vec2 d = p - o.centre;
    // The transform's yaw turns +z towards +x: world = centre + (x c + z s, -x s + z c).
    const glm::vec2 local(c * d.x - sn * d.y, sn * d.x + c * d.y);
    const auto toWorld = [&](glm::vec2 l) {
      return glm::vec2(l.x * c + l.y * sn, -l.x * sn + l.y * c);
    };
    const glm::vec2 h = o.halfExtents;
    const glm::vec2 q = glm::abs(local) - h;
    glm::vec2 closest = glm::clamp(local, -h, h);
    glm::vec2 normal;
    float distance;
    if (q.x > 0.0f || q.y > 0.0f) {
      distance = glm::length(glm::max(q, glm::vec2(0.0f)));
      normal = glm::normalize(local - closest);
    } else {
      // Inside: out through the nearest side.
      distance = std::max(q.x, q.y);
      if (q.x > q.y) {
        closest.x = local.x < 0.0f ? -h.x : h.x;
        normal = {local.x < 0.0f ? -1.0f : 1.0f, 0.0f};
      } else {
        closest.y = local.y < 0.0f ? -h.y : h.y;
        normal = {0.0f, local.y < 0.0f ? -1.0f : 1.0f};
      }
    }
    if (surface) *surface = o.centre + toWorld(closest);
    if (outward) *outward = toWorld(normal);
    return distance;
  }

  bool Contains(glm::vec2 p) const {
    const float r = s.agentRadius;
    if (p.x < s.min.x + r || p.x > s.max.x - r || p.y < s.min.y + r || p.y > s.max.y - r) {
      return false;
    }
    for (const engine::NavObstacle& o : s.obstacles) {
      if (Outside(o, p, nullptr, nullptr) < r - kSlack) return false;
    }
    return true;
  }

  // `p` moved onto the area by the shortest way out of each boundary it crosses; a few rounds
  // settle points caught between obstacles, and the caller checks the result.
  glm::vec2 PushInside(glm::vec2 p) const {
    const float r = s.agentRadius;
    const glm::vec2 low = s.min + glm::vec2(r);
    const glm::vec2 high = s.max - glm::vec2(r);
    for (int round = 0; round < 4; ++round) {
      p = glm::clamp(p, low, high);
      bool moved = false;
      for (const engine::NavObstacle& o : s.obstacles) {
        glm::vec2 surface;
        glm::vec2 outward;
        if (Outside(o, p, &surface, &outward) >= r - kSlack) continue;
        p = surface + outward * (r + kSlack);
        moved = true;
      }
      if (!moved) break;
    }
    return p;
  }

  glm::vec2 Centre(int x, int z) const {
    return s.min + cell * glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(z) + 0.5f);
  }
  int CellX(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - s.min.x) / cell)), 0, width - 1);
  }
  int CellZ(float z) const {
    return std::clamp(static_cast<int>(std::floor((z - s.min.y) / cell)), 0, depth - 1);
  }
  bool Open(int x, int z) const {
    return x >= 0 && z >= 0 && x < width && z < depth && open[static_cast<size_t>(z) * width + x];
  }

  bool LineWalkable(glm::vec2 from, glm::vec2 to) const {
    const float length = glm::distance(from, to);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (0.5f * cell))));
    for (int i = 0; i <= steps; ++i) {
      if (!Contains(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)))) {
        return false;
      }
    }
    return true;
  }

  // The open cell whose centre is nearest `p`, searched out to `reach` cells; -1 when none.
  int NearestOpenCell(glm::vec2 p, int reach) const {
    const int px = CellX(p.x);
    const int pz = CellZ(p.y);
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int z = std::max(0, pz - reach); z <= std::min(depth - 1, pz + reach); ++z) {
      for (int x = std::max(0, px - reach); x <= std::min(width - 1, px + reach); ++x) {
        if (!Open(x, z)) continue;
        const float distance = glm::distance(Centre(x, z), p);
        if (distance < bestDistance) {
          bestDistance = distance;
          best = z * width + x;
        }
      }
    }
    return best;
  }
};

namespace engine {
namespace {

constexpr float kMaxGridCell = 0.25f;
constexpr glm::vec3 kPathEndHalfExtents{2.0f, 4.0f, 2.0f};

// A* over the open cells, eight ways without cutting a blocked corner. The cells from start to
// goal; when the goal cannot be reached, to the reached cell nearest it (and `reached` false).
std::vector<int> SearchCells(const dtNavMesh& area, int start, int goal, bool& reached) {
  const int width = area.width;
  const size_t count = static_cast<size_t>(width) * area.depth;
  std::vector<float> cost(count, std::numeric_limits<float>::max());
  std::vector<int> parent(count, -1);
  std::vector<uint8_t> closed(count, 0);
  const auto estimate = [&](int cell) {
    const float dx = std::abs(static_cast<float>(cell % width - goal % width));
    const float dz = std::abs(static_cast<float>(cell / width - goal / width));
    return std::max(dx, dz) + (std::sqrt(2.0f) - 1.0f) * std::min(dx, dz);
  };
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
  cost[static_cast<size_t>(start)] = 0.0f;
  frontier.emplace(estimate(start), start);
  int nearest = start;
  float nearestEstimate = estimate(start);
  reached = false;
  while (!frontier.empty()) {
    const int cell = frontier.top().second;
    frontier.pop();
    if (closed[static_cast<size_t>(cell)]) continue;
    closed[static_cast<size_t>(cell)] = 1;
    if (const float left = estimate(cell); left < nearestEstimate) {
      nearestEstimate = left;
      nearest = cell;
    }
    if (cell == goal) {
      reached = true;
      break;
    }
    const int x = cell % width;
    const int z = cell / width;
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dz == 0) || !area.Open(x + dx, z + dz)) continue;
        if (dx != 0 && dz != 0 && (!area.Open(x + dx, z) || !area.Open(x, z + dz))) continue;
        const int next = (z + dz) * width + x + dx;
        const float step = (dx != 0 && dz != 0) ? std::sqrt(2.0f) : 1.0f;
        const float through = cost[static_cast<size_t>(cell)] + step;
        if (through >= cost[static_cast<size_t>(next)]) continue;
        cost[static_cast<size_t>(next)] = through;
        parent[static_cast<size_t>(next)] = cell;
        frontier.emplace(through + estimate(next), next);
      }
    }
  }
  std::vector<int> cells;
  for (int cell = reached ? goal : nearest; cell != -1; cell = parent[static_cast<size_t>(cell)]) {
    cells.push_back(cell);
  }
  std::reverse(cells.begin(), cells.end());
  return cells;
}

}  // namespace

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {}

NavMesh::~NavMesh() {
  Clear();
}

void NavMesh::Clear() {
  delete navMesh_;
  navMesh_ = nullptr;
  query_ = nullptr;  // never made here
}

bool NavMesh::Build(const NavMeshSettings& settings) {
  if (const std::string reason = UnbuildableReason(settings); !reason.empty()) {
    Log::Error(reason);
    return false;
  }
  const auto started = std::chrono::steady_clock::now();
  Clear();
  settings_ = settings;
  auto area = std::make_unique<dtNavMesh>(settings);
  area->cell = std::min(settings.cellSize, kMaxGridCell);
  const glm::vec2 size = settings.max - settings.min;
  area->width = std::max(1, static_cast<int>(std::ceil(size.x / area->cell)));
  area->depth = std::max(1, static_cast<int>(std::ceil(size.y / area->cell)));
  area->open.assign(static_cast<size_t>(area->width) * area->depth, 0);
  bool any = false;
  for (int z = 0; z < area->depth; ++z) {
    for (int x = 0; x < area->width; ++x) {
      const bool open = area->Contains(area->Centre(x, z));
      area->open[static_cast<size_t>(z) * area->width + x] = open ? 1 : 0;
      any = any || open;
    }
  }
  if (!any) {
    Log::Error("navmesh: nothing of the walkable rectangle is left once the obstacles are cut out");
    return false;
  }
  navMesh_ = area.release();
  surfaceOffset_ = 0.0f;
  lastBuildMilliseconds_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return true;
}

bool NavMesh::IsOnMesh(const glm::vec3& point) const {
  if (!navMesh_ || std::abs(point.y - settings_.groundHeight) > kOnMeshHeightTolerance) {
    return false;
  }
  return navMesh_->Contains({point.x, point.z});
}

std::optional<glm::vec3> NavMesh::Nearest(const glm::vec3& point,
                                          const glm::vec3& halfExtents) const {
  if (!navMesh_ || std::abs(point.y - settings_.groundHeight) > halfExtents.y) return std::nullopt;
  const glm::vec2 asked(point.x, point.z);
  glm::vec2 found = navMesh_->PushInside(asked);
  if (!navMesh_->Contains(found)) {
    const float reach = std::max(halfExtents.x, halfExtents.z);
    const int cell =
        navMesh_->NearestOpenCell(asked, static_cast<int>(std::ceil(reach / navMesh_->cell)) + 1);
    if (cell < 0) return std::nullopt;
    found = navMesh_->Centre(cell % navMesh_->width, cell / navMesh_->width);
  }
  const glm::vec2 offset = glm::abs(found - asked);
  if (offset.x > halfExtents.x || offset.y > halfExtents.z) return std::nullopt;
  return glm::vec3(found.x, settings_.groundHeight, found.y);
}

bool NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to,
                       std::vector<glm::vec3>& corners) const {
  corners.clear();
  if (!navMesh_) return false;
  const std::optional<glm::vec3> start = Nearest(from, kPathEndHalfExtents);
  const std::optional<glm::vec3> end = Nearest(to, kPathEndHalfExtents);
  if (!start || !end) return false;
  const dtNavMesh& area = *navMesh_;
  const glm::vec2 a(start->x, start->z);
  const glm::vec2 b(end->x, end->z);
  const auto onGround = [this](glm::vec2 p) { return glm::vec3(p.x, settings_.groundHeight, p.y); };
  corners.push_back(*start);
  if (area.LineWalkable(a, b)) {
    corners.push_back(*end);
    return true;
  }
  const int startCell = area.NearestOpenCell(a, 2);
  const int goalCell = area.NearestOpenCell(b, 2);
  if (startCell < 0 || goalCell < 0) return false;
  bool reached = false;
  const std::vector<int> cells = SearchCells(area, startCell, goalCell, reached);
  // Straighten: from each corner, on to the last point of the path still in plain sight.
  std::vector<glm::vec2> points;
  for (const int cell : cells) points.push_back(area.Centre(cell % area.width, cell / area.width));
  if (reached) points.push_back(b);
  glm::vec2 corner = a;
  size_t next = 0;
  while (next < points.size()) {
    size_t farthest = next;
    for (size_t i = next; i < points.size(); ++i) {
      if (area.LineWalkable(corner, points[i])) farthest = i;
    }
    corner = points[farthest];
    corners.push_back(onGround(corner));
    next = farthest + 1;
  }
  if (reached) corners.back() = *end;
  return reached;
}

void NavMesh::ForEachPolygon(const std::function<void(std::span<const glm::vec2>)>& visit) const {
  if (!navMesh_) return;
  const dtNavMesh& area = *navMesh_;
  // Each row's runs of open cells as rectangles: the walk grid fills the cells whose centres
  // lie inside, which are these cells.
  for (int z = 0; z < area.depth; ++z) {
    int x = 0;
    while (x < area.width) {
      if (!area.Open(x, z)) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < area.width && area.Open(x, z)) ++x;
      const glm::vec2 low = settings_.min + area.cell * glm::vec2(first, z);
      const glm::vec2 high = settings_.min + area.cell * glm::vec2(x, z + 1);
      const glm::vec2 outline[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
      visit(outline);
    }
  }
}

}  // namespace engine
