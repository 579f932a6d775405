/*
 * Turns a walk grid and a destination cell into per-cell step codes, and rations how often that
 * work is done. A build picks a walkable seed, sweeps visibility outwards from it, then searches
 * inwards from the rims of the shadows and finally gives blocked cells a way out. The cache keys
 * fields by destination cell, counts their users and draws new builds and widenings from one
 * budget. That budget is zero until BeginStep refills it, so BeginStep comes before the step's
 * Acquire and Widen calls, and EndStep trims the unused fields afterwards. Builds share one
 * scratch object, so they must run one at a time.
 */
#include "engine/navigation/FlowField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/navigation/WalkGrid.h"

namespace engine {
namespace {

// Halved so that adding a step cost to it cannot overflow an int.
constexpr int kUnreached = std::numeric_limits<int>::max() / 2;
constexpr float kUnitsPerCell = 5.0f;
constexpr float kDiagonal = 1.41421356f;
// Visibility is blended from the two cells a line passes between; a cell counts as seeing the
// destination only well inside the lit side, so agents do not graze obstacle corners.
constexpr float kVisibleThreshold = 0.7f;
// Indexed by step code: even codes are straight steps, odd ones diagonal, the same parity
// Direction relies on. The straight cost must equal kUnitsPerCell, because route sums mix these
// costs with straight-line distances.
constexpr int kStepCost[8] = {5, 7, 5, 7, 5, 7, 5, 7};

// Searches square rings outwards and stops at the first ring with a walkable cell, taking the
// smallest squared distance within it. On ring 1 a side cell (1) beats a corner (2). Returns -1
// when the window holds no walkable cell.
int NearestWalkableCell(const WalkGrid& grid, int cell, const CellWindow& window) {
  if (grid.CellWalkable(cell)) return cell;
  const int w = grid.width();
  const int cx = cell % w;
  const int cz = cell / w;
  const int rings = std::max(window.x1 - window.x0, window.z1 - window.z0);
  for (int ring = 1; ring <= rings; ++ring) {
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int z = cz - ring; z <= cz + ring; ++z) {
      for (int x = cx - ring; x <= cx + ring; ++x) {
        if (std::max(std::abs(x - cx), std::abs(z - cz)) != ring) continue;
        // The window test comes first: an x beyond the row would otherwise turn into the index of
        // a cell in a neighbouring row.
        if (!window.Contains(x, z) || !grid.CellWalkable(z * w + x)) continue;
        const int distance = (x - cx) * (x - cx) + (z - cz) * (z - cz);
        if (distance < bestDistance) {
          bestDistance = distance;
          best = z * w + x;
        }
      }
    }
    if (best >= 0) return best;
  }
  return -1;
}

}  // namespace

// Valid for codes 0..7 only; kStraight, kNoRoute and kOutside are not steps and must be handled
// before calling.
glm::vec2 FlowField::CellStep(uint8_t code) {
  return {static_cast<float>(WalkGrid::kStepX[code]), static_cast<float>(WalkGrid::kStepZ[code])};
}

glm::vec2 FlowField::Direction(uint8_t code) {
  return code % 2 == 0 ? CellStep(code) : CellStep(code) * (1.0f / kDiagonal);
}

FlowField::FlowField(const WalkGrid& grid, int targetCell, const CellWindow& window,
                     Scratch& scratch)
    : targetCell_(targetCell) {
  Build(grid, window, scratch);
}

void FlowField::Build(const WalkGrid& grid, const CellWindow& window, Scratch& scratch) {
  const int tx = targetCell_ % grid.width();
  const int tz = targetCell_ / grid.width();
  window_ = {std::min(window.x0, tx), std::min(window.z0, tz), std::max(window.x1, tx),
             std::max(window.z1, tz)};
  // Codes cover the whole grid, not just the window, so a grid cell index can be used directly and
  // cells beyond the window read as kOutside.
  codes_.assign(static_cast<size_t>(grid.cellCount()), kOutside);
  for (int z = window_.z0; z <= window_.z1; ++z) {
    std::fill_n(codes_.begin() + z * grid.width() + window_.x0, window_.x1 - window_.x0 + 1,
                kStraight);
  }
  const int seed = NearestWalkableCell(grid, targetCell_, window_);
  // With no walkable seed the window keeps the kStraight filled in above, so every cell in it
  // reports a straight line.
  if (seed >= 0) Integrate(grid, seed, scratch);
}

// Whether each cell sees the seed, by one sweep outwards per quadrant: a line from a cell to
// the seed leaves it between its axis neighbour and its diagonal neighbour towards the seed, so
// its visibility is theirs blended by the slope, and a blocked cell is dark.
void FlowField::ComputeVisibility(const WalkGrid& grid, int seed, Scratch& scratch) const {
  const int w = grid.width();
  const int sx = seed % w;
  const int sz = seed / w;
  std::vector<float>& visibility = scratch.visibility;
  // Old values are not cleared. That is harmless because the sweep writes each window cell before
  // reading it and reads no cell outside the window.
  visibility.resize(static_cast<size_t>(grid.cellCount()));
  for (int qz : {1, -1}) {
    for (int qx : {1, -1}) {
      const int reachX = qx > 0 ? window_.x1 - sx : sx - window_.x0;
      const int reachZ = qz > 0 ? window_.z1 - sz : sz - window_.z0;
      // Rows and columns run away from the seed, so both neighbours a cell blends are already
      // final. The quadrants overlap on the axes and compute the same values there twice.
      for (int dz = 0; dz <= reachZ; ++dz) {
        const int z = sz + qz * dz;
        for (int dx = 0; dx <= reachX; ++dx) {
          const int x = sx + qx * dx;
          const int cell = z * w + x;
          float& value = visibility[static_cast<size_t>(cell)];
          if (dx == 0 && dz == 0) {
            value = 1.0f;
          } else if (!grid.CellWalkable(cell)) {
            value = 0.0f;
          } else if (dx >= dz) {
            const float axis = visibility[static_cast<size_t>(cell - qx)];
            if (dz == 0) {
              value = axis;
            } else {
              const float diagonal = visibility[static_cast<size_t>(cell - qx - qz * w)];
              const float f = static_cast<float>(dz) / static_cast<float>(dx);
              // With a lit axis neighbour and a dark diagonal one, dx = 4 and dz = 1 give 1 + 0.25
              // * (0 - 1) = 0.75, which passes the threshold; dx = 3 gives 0.67, which does not.
              value = axis + f * (diagonal - axis);
            }
          } else {
            const float axis = visibility[static_cast<size_t>(cell - qz * w)];
            if (dx == 0) {
              value = axis;
            } else {
              const float diagonal = visibility[static_cast<size_t>(cell - qx - qz * w)];
              const float f = static_cast<float>(dx) / static_cast<float>(dz);
              value = axis + f * (diagonal - axis);
            }
          }
        }
      }
    }
  }
}

void FlowField::Integrate(const WalkGrid& grid, int seed, Scratch& scratch) {
  const int w = grid.width();
  const int n = grid.cellCount();
  ComputeVisibility(grid, seed, scratch);
  // The window's cells, row by row.
  auto forEachCell = [&](auto&& visit) {
    for (int z = window_.z0; z <= window_.z1; ++z) {
      for (int cell = z * w + window_.x0, end = z * w + window_.x1; cell <= end; ++cell) {
        visit(cell);
      }
    }
  };
  forEachCell([&](int cell) {
    const bool visible = grid.CellWalkable(cell) &&
                         scratch.visibility[static_cast<size_t>(cell)] > kVisibleThreshold;
    codes_[static_cast<size_t>(cell)] = visible ? kStraight : kNoRoute;
  });
  const int seedX = seed % w;
  const int seedZ = seed / w;
  // A cell that sees the destination is exactly its straight-line distance away.
  auto straightDistance = [&](int cell) {
    const float dx = static_cast<float>(cell % w - seedX);
    const float dz = static_cast<float>(cell / w - seedZ);
    // Rounded to the nearest fifth of a cell: an offset of (3, 4) gives 25, and (1, 1) gives 7,
    // matching a diagonal step.
    return static_cast<int>(kUnitsPerCell * std::sqrt(dx * dx + dz * dz) + 0.5f);
  };
  std::vector<int>& distance = scratch.distance;
  distance.assign(static_cast<size_t>(n), kUnreached);
  auto& buckets = scratch.buckets;
  auto enqueue = [&](int cell, int key) {
    if (static_cast<size_t>(key) >= buckets.size()) buckets.resize(static_cast<size_t>(key) + 64);
    buckets[static_cast<size_t>(key)].push_back(cell);
  };
  // Only the shadows are searched, from their rims inwards. A shadow cell's code is the step
  // back along the route that reached it first; the walk ends at a cell that sees the target.
  int firstKey = kUnreached;
  forEachCell([&](int cell) {
    if (codes_[static_cast<size_t>(cell)] != kNoRoute || !grid.CellWalkable(cell)) return;
    int best = kUnreached;
    uint8_t bestStep = kNoRoute;
    for (uint8_t steps = grid.OpenSteps(cell), k = 0; steps; steps >>= 1, ++k) {
      if (!(steps & 1)) continue;
      const int next = cell + grid.StepOffset(k);
      // Rim cells coded earlier in this pass hold 0..7, so they are not mistaken for visible
      // neighbours and the result does not depend on scan order.
      if (codes_[static_cast<size_t>(next)] != kStraight) continue;
      const int through = straightDistance(next) + kStepCost[k];
      if (through < best) {
        best = through;
        bestStep = k;
      }
    }
    if (best == kUnreached) return;
    distance[static_cast<size_t>(cell)] = best;
    codes_[static_cast<size_t>(cell)] = bestStep;
    enqueue(cell, best);
    firstKey = std::min(firstKey, best);
  });
  for (size_t key = firstKey == kUnreached ? buckets.size() : static_cast<size_t>(firstKey);
       key < buckets.size(); ++key) {
    // Steps cost at least 5, so nothing joins the bucket being emptied.
    for (size_t e = 0; e < buckets[key].size(); ++e) {
      // Copied out, and the bucket indexed afresh each time, because enqueue may resize the outer
      // vector and move the buckets.
      const int cell = buckets[key][e];
      // A cell whose distance was lowered after it was queued leaves its old entry behind. With
      // entries under 40 and 32, only the one in bucket 32 is expanded.
      if (distance[static_cast<size_t>(cell)] != static_cast<int>(key)) continue;
      for (uint8_t steps = grid.OpenSteps(cell), k = 0; steps; steps >>= 1, ++k) {
        if (!(steps & 1)) continue;
        const int next = cell + grid.StepOffset(k);
        const int through = static_cast<int>(key) + kStepCost[k];
        const uint8_t nextCode = codes_[static_cast<size_t>(next)];
        // Visible cells carry no entry in distance and would look unreached, so their code has to
        // be tested or the search would overwrite kStraight.
        if (through >= distance[static_cast<size_t>(next)] || nextCode == kStraight ||
            nextCode == kOutside) {
          continue;
        }
        distance[static_cast<size_t>(next)] = through;
        // The opposite step lies four codes on: a cell reached by step 1 gets code 5, which leads
        // back.
        codes_[static_cast<size_t>(next)] = static_cast<uint8_t>((k + 4) % 8);
        enqueue(next, through);
      }
    }
    // Each build must leave the buckets empty for the next one. Clearing keeps their storage, and
    // no entry lies below firstKey, so the loop drains them all.
    buckets[key].clear();
  }
  // A blocked cell an agent has been squeezed into points to its best open neighbour.
  forEachCell([&](int cell) {
    if (grid.CellWalkable(cell)) return;
    int best = kUnreached;
    uint8_t code = kNoRoute;
    for (uint8_t steps = grid.WalkableNeighbours(cell), k = 0; steps; steps >>= 1, ++k) {
      if (!(steps & 1)) continue;
      const int next = cell + grid.StepOffset(k);
      const uint8_t nextCode = codes_[static_cast<size_t>(next)];
      if (nextCode == kOutside) continue;
      // Visible neighbours are measured directly since distance is filled for shadow cells only.
      // If no neighbour is reached, the blocked cell stays kNoRoute.
      const int reached =
          nextCode == kStraight ? straightDistance(next) : distance[static_cast<size_t>(next)];
      if (reached == kUnreached) continue;
      if (reached + kStepCost[k] < best) {
        best = reached + kStepCost[k];
        code = k;
      }
    }
    codes_[static_cast<size_t>(cell)] = code;
  });
}

// Destroys the fields even if they are in use, so pointers from Acquire must be dropped and not
// released afterwards.
void FlowFieldCache::Reset(const WalkGrid* grid) {
  grid_ = grid;
  fields_.clear();
}

void FlowFieldCache::BeginStep() {
  ++step_;
  budget_ = kBuildsPerStep;
}

// A cached field is returned without spending budget and whatever its window, so a caller needing
// `window` covered must check and call Widen.
FlowField* FlowFieldCache::Acquire(int cell, const CellWindow& window) {
  auto found = fields_.find(cell);
  if (found != fields_.end()) {
    ++found->second->users_;
    Touch(*found->second);
    return found->second.get();
  }
  if (!grid_ || budget_ <= 0) return nullptr;
  // Tested after the budget, so no spare field is thrown away for a build that could not happen in
  // this step.
  if (fieldCount() >= kMaxFields && !EvictOldestUnused()) return nullptr;
  --budget_;
  ++builds_;
  auto field = std::make_unique<FlowField>(*grid_, cell, window, scratch_);
  FlowField* result = field.get();
  result->users_ = 1;
  Touch(*result);
  fields_.emplace(cell, std::move(field));
  return result;
}

void FlowFieldCache::Widen(FlowField& field, const CellWindow& window) {
  if (!grid_ || budget_ <= 0 || field.window().Contains(window)) return;
  --budget_;
  ++builds_;
  const CellWindow& old = field.window();
  field.Build(*grid_,
              {std::min(old.x0, window.x0), std::min(old.z0, window.z0),
               std::max(old.x1, window.x1), std::max(old.z1, window.z1)},
              scratch_);
}

// Accepts the null a refused Acquire returns. A field with no users left stays cached until it is
// evicted.
void FlowFieldCache::Release(FlowField* field) {
  if (field) --field->users_;
}

// Scans for the unused field touched longest ago; returns false, erasing nothing, when every field
// has users.
bool FlowFieldCache::EvictOldestUnused() {
  auto oldest = fields_.end();
  for (auto it = fields_.begin(); it != fields_.end(); ++it) {
    if (it->second->users_ != 0) continue;
    if (oldest == fields_.end() || it->second->lastUsedStep_ < oldest->second->lastUsedStep_) {
      oldest = it;
    }
  }
  if (oldest == fields_.end()) return false;
  fields_.erase(oldest);
  return true;
}

void FlowFieldCache::EndStep() {
  int spare = 0;
  for (const auto& [cell, field] : fields_) spare += field->users_ == 0 ? 1 : 0;
  // With 11 unused fields, three evictions bring the count down to kSpareFields; fields in use do
  // not count towards it.
  for (; spare > kSpareFields; --spare) EvictOldestUnused();
}

}  // namespace engine
