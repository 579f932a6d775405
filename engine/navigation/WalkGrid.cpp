/*
 * Turns the navmesh polygons into two grids over the same rectangle: a fine mask of where a point
 * may stand, and coarser cells with step bits for moving between them. Build() goes from polygons
 * to mask, from mask to cells and from cells to step bits; each stage reads the one before, so
 * their order matters. ClampToWalkable() and LineWalkable() then answer from the mask alone and
 * change nothing. A glm::vec2 here holds world z in its y.
 */
#include "engine/navigation/WalkGrid.h"

#include <algorithm>
#include <limits>

#include "engine/navigation/NavMesh.h"

namespace engine {
namespace {}  // namespace

void WalkGrid::Build(const NavMesh& mesh) {
  const NavMeshSettings& settings = mesh.settings();
  origin_ = settings.min;
  const glm::vec2 size = settings.max - settings.min;
  // Finer than the mesh's voxels, so agents slide along obstacle outlines, not voxel stairs.
  maskCell_ = std::min(settings.cellSize, kMaxMaskCell);
  inverseMaskCell_ = 1.0f / maskCell_;
  // Rounded up so that a part cell at the far edge is still covered: 10.1 units at 0.25 a cell
  // make 40.4, hence 41 columns.
  maskWidth_ = std::max(1, static_cast<int>(std::ceil(size.x * inverseMaskCell_)));
  maskDepth_ = std::max(1, static_cast<int>(std::ceil(size.y * inverseMaskCell_)));
  // FillConvex() only writes ones, so a rebuild has to start from a blocked mask; overlapping
  // polygons do no harm.
  mask_.assign(static_cast<size_t>(maskWidth_) * maskDepth_, 0);
  mesh.ForEachPolygon([this](std::span<const glm::vec2> outline) { FillConvex(outline); });

  cellSize_ = settings.flowCellSize;
  inverseCell_ = 1.0f / cellSize_;
  width_ = std::max(1, static_cast<int>(std::ceil(size.x * inverseCell_)));
  depth_ = std::max(1, static_cast<int>(std::ceil(size.y * inverseCell_)));
  cells_.assign(static_cast<size_t>(width_) * depth_, 0);
  // A cell is open when its middle is: its centre and the four points halfway to its corners.
  // An agent aiming at an open cell's centre then never aims at the very rim of an obstacle.
  const float quarter = 0.25f * cellSize_;
  // Walkable() is false outside the mask, so a cell with a sample point beyond it comes out
  // blocked.
  for (int cell = 0; cell < cellCount(); ++cell) {
    const glm::vec2 c = CellCentre(cell);
    const bool open = Walkable(c.x, c.y) && Walkable(c.x - quarter, c.y - quarter) &&
                      Walkable(c.x + quarter, c.y - quarter) &&
                      Walkable(c.x - quarter, c.y + quarter) &&
                      Walkable(c.x + quarter, c.y + quarter);
    cells_[static_cast<size_t>(cell)] = open ? 1 : 0;
  }
  BuildSteps();
  hasObstacles_ = !settings.obstacles.empty();
}

void WalkGrid::BuildSteps() {
  openSteps_.assign(cells_.size(), 0);
  walkableNeighbours_.assign(cells_.size(), 0);
  auto open = [this](int x, int z) {
    return x >= 0 && z >= 0 && x < width_ && z < depth_ &&
           cells_[static_cast<size_t>(z) * width_ + x];
  };
  for (int z = 0; z < depth_; ++z) {
    for (int x = 0; x < width_; ++x) {
      const size_t cell = static_cast<size_t>(z) * width_ + x;
      for (int k = 0; k < 8; ++k) {
        const int nx = x + kStepX[k];
        const int nz = z + kStepZ[k];
        if (!open(nx, nz)) continue;
        // Set before the tests below, so a blocked cell still learns which neighbours are open
        // while its openSteps_ stay 0.
        walkableNeighbours_[cell] |= static_cast<uint8_t>(1u << k);
        const bool diagonal = k % 2 == 1;
        // Odd steps are the diagonals: step 1 from (4, 4) to (5, 5) needs both (5, 4) and (4, 5)
        // open.
        if (!cells_[cell] || (diagonal && (!open(nx, z) || !open(x, nz)))) continue;
        openSteps_[cell] |= static_cast<uint8_t>(1u << k);
      }
    }
  }
}

// A convex polygon crosses each row of cells in one run: fill the cells whose centres lie in it.
void WalkGrid::FillConvex(std::span<const glm::vec2> outline) {
  float low = outline[0].y;
  float high = outline[0].y;
  for (const glm::vec2& corner : outline) {
    low = std::min(low, corner.y);
    high = std::max(high, corner.y);
  }
  // Row z has its centre at z + 0.5. In cell units, a polygon from 3 to 5 gives floor(2.5) + 1 = 3
  // and floor(4.5) = 4, so rows 3 and 4.
  const int z0 = std::max(0, FloorToInt((low - origin_.y) * inverseMaskCell_ - 0.5f) + 1);
  const int z1 = std::min(maskDepth_ - 1, FloorToInt((high - origin_.y) * inverseMaskCell_ - 0.5f));
  for (int z = z0; z <= z1; ++z) {
    const float rowZ = origin_.y + (static_cast<float>(z) + 0.5f) * maskCell_;
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    for (size_t i = 0; i < outline.size(); ++i) {
      const glm::vec2 a = outline[i];
      const glm::vec2 b = outline[(i + 1) % outline.size()];
      // Skips edges that don't cross the row's centre line. A level edge is among them, so the
      // division below never meets a zero height.
      if ((a.y > rowZ) == (b.y > rowZ)) continue;
      const float x = a.x + (rowZ - a.y) * (b.x - a.x) / (b.y - a.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left > right) continue;
    const int x0 = std::max(0, FloorToInt((left - origin_.x) * inverseMaskCell_ - 0.5f) + 1);
    const int x1 =
        std::min(maskWidth_ - 1, FloorToInt((right - origin_.x) * inverseMaskCell_ - 0.5f));
    // A narrow polygon can pass between two cell centres and leave no column to fill.
    if (x0 > x1) continue;
    std::fill_n(mask_.begin() + static_cast<ptrdiff_t>(z) * maskWidth_ + x0, x1 - x0 + 1, 1);
  }
}

// Scans the mask up to 8 cells each way from the point's own cell. When nothing there is walkable
// the point comes back unchanged, so a caller can't take the result as walkable.
glm::vec2 WalkGrid::ClampToWalkable(const glm::vec2& point) const {
  if (Walkable(point.x, point.y)) return point;
  constexpr int kSearchCells = 8;
  const int cx = static_cast<int>(std::floor((point.x - origin_.x) * inverseMaskCell_));
  const int cz = static_cast<int>(std::floor((point.y - origin_.y) * inverseMaskCell_));
  float bestDistance = std::numeric_limits<float>::max();
  glm::vec2 best = point;
  for (int z = cz - kSearchCells; z <= cz + kSearchCells; ++z) {
    for (int x = cx - kSearchCells; x <= cx + kSearchCells; ++x) {
      if (x < 0 || z < 0 || x >= maskWidth_ || z >= maskDepth_) continue;
      if (!mask_[static_cast<size_t>(z) * maskWidth_ + x]) continue;
      const glm::vec2 centre = origin_ + maskCell_ * glm::vec2(static_cast<float>(x) + 0.5f,
                                                               static_cast<float>(z) + 0.5f);
      const glm::vec2 offset = centre - point;
      const float distance = glm::dot(offset, offset);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = centre;
      }
    }
  }
  return best;
}

bool WalkGrid::LineWalkable(const glm::vec2& from, const glm::vec2& to) const {
  const float length = glm::length(to - from);
  // One sample more than the length in cells keeps the spacing under a cell: 1.0 at 0.25 a cell
  // gives 5 intervals of 0.2. It also keeps the divisor at 1 when both ends coincide.
  const int samples = static_cast<int>(std::ceil(length * inverseMaskCell_)) + 1;
  for (int i = 0; i <= samples; ++i) {
    const glm::vec2 point = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(samples));
    if (!Walkable(point.x, point.y)) return false;
  }
  return true;
}

}  // namespace engine
