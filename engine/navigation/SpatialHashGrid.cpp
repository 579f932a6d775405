#include "engine/navigation/SpatialHashGrid.h"

#include <algorithm>

namespace engine {

void SpatialHashGrid::Build(std::span<const glm::vec2> points, float cellSize) {
  inverseCellSize_ = 1.0f / std::max(cellSize, 1e-3f);
  // Four buckets a point keeps collisions between nearby cells rare.
  uint32_t tableSize = 64;
  while (tableSize < 4 * points.size()) tableSize *= 2;
  mask_ = tableSize - 1;
  start_.assign(tableSize + 1, 0);
  const size_t count = points.size();
  unsortedX_.resize(count);
  unsortedZ_.resize(count);
  bucketOf_.resize(count);
  order_.resize(count);
  cellX_.resize(count);
  cellZ_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    unsortedX_[i] = FloorToInt(points[i].x * inverseCellSize_);
    unsortedZ_[i] = FloorToInt(points[i].y * inverseCellSize_);
    bucketOf_[i] = Bucket(unsortedX_[i], unsortedZ_[i]);
    ++start_[bucketOf_[i] + 1];
  }
  for (uint32_t b = 0; b < tableSize; ++b) start_[b + 1] += start_[b];
  cursor_.assign(start_.begin(), start_.end() - 1);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t k = cursor_[bucketOf_[i]]++;
    order_[k] = static_cast<uint32_t>(i);
    cellX_[k] = unsortedX_[i];
    cellZ_[k] = unsortedZ_[i];
  }
}

template <class Consider>
void SpatialHashGrid::VisitRow(int x, int z, int span, uint32_t from, Consider&& consider) const {
  const uint32_t first = Bucket(x, z);
  const uint32_t last = Bucket(x + span - 1, z);
  const int* cellX = cellX_.data();
  const int* cellZ = cellZ_.data();
  auto visitRun = [&](uint32_t begin, uint32_t end) {
    for (uint32_t k = begin; k < end; ++k) {
      if (cellZ[k] == z && cellX[k] >= x && cellX[k] < x + span) consider(k);
    }
  };
  if (first <= last) {
    // Consecutive buckets: one run of points.
    visitRun(std::max(start_[first], from), start_[last + 1]);
  } else {
    // The row wraps round the table's end; `from` lies in the first bucket.
    visitRun(std::max(start_[first], from), start_[mask_ + 1]);
    visitRun(start_[0], start_[last + 1]);
  }
}

void SpatialHashGrid::CollectPairs(std::span<const glm::vec2> sortedPoints,
                                   std::span<const float> sortedRadii, float reach,
                                   std::vector<Pair>& pairs) const {
  pairs.clear();
  const uint32_t count = static_cast<uint32_t>(cellX_.size());
  // Room for a packed crowd's pairs up front, so the loop never stops to grow the vector.
  pairs.reserve(4 * count);
  const glm::vec2* points = sortedPoints.data();
  const float* radii = sortedRadii.data();
  for (uint32_t i = 0; i < count; ++i) {
    const int x = cellX_[i];
    const int z = cellZ_[i];
    const glm::vec2 p = points[i];
    const float ri = radii[i] + reach;
    auto consider = [&](uint32_t j) {
      const glm::vec2 offset = points[j] - p;
      const float limit = ri + radii[j];
      if (glm::dot(offset, offset) <= limit * limit) pairs.push_back({i, j});
    };
    // Its own cell holds each pair twice: only the later point pairs with the earlier one.
    // Then the cell to its right (the next bucket, so one run with its own) and the three
    // above it.
    VisitRow(x, z, 2, i + 1, consider);
    VisitRow(x - 1, z + 1, 3, 0, consider);
  }
}

}  // namespace engine
