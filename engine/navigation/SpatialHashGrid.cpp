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
  cellX_.resize(count);
  cellZ_.resize(count);
  bucketOf_.resize(count);
  entries_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    cellX_[i] = FloorToInt(points[i].x * inverseCellSize_);
    cellZ_[i] = FloorToInt(points[i].y * inverseCellSize_);
    bucketOf_[i] = Bucket(cellX_[i], cellZ_[i]);
    ++start_[bucketOf_[i] + 1];
  }
  for (uint32_t b = 0; b < tableSize; ++b) start_[b + 1] += start_[b];
  cursor_.assign(start_.begin(), start_.end() - 1);
  for (size_t i = 0; i < count; ++i) entries_[cursor_[bucketOf_[i]]++] = static_cast<uint32_t>(i);
}

template <class Consider>
void SpatialHashGrid::VisitRow(int x, int z, int span, Consider&& consider) const {
  const uint32_t first = Bucket(x, z);
  const uint32_t last = Bucket(x + span - 1, z);
  const uint32_t* entries = entries_.data();
  const int* cellX = cellX_.data();
  const int* cellZ = cellZ_.data();
  auto visitEntries = [&](uint32_t from, uint32_t to) {
    for (uint32_t e = from; e < to; ++e) {
      const uint32_t j = entries[e];
      if (cellZ[j] == z && cellX[j] >= x && cellX[j] < x + span) consider(j);
    }
  };
  if (first <= last) {
    visitEntries(start_[first], start_[last + 1]);  // consecutive buckets: one run of entries
  } else {
    visitEntries(start_[first], start_[mask_ + 1]);  // the row wraps round the table's end
    visitEntries(start_[0], start_[last + 1]);
  }
}

void SpatialHashGrid::CollectPairs(std::span<const glm::vec2> points, std::span<const float> radii,
                                   float reach, std::vector<Pair>& pairs) const {
  pairs.clear();
  const uint32_t count = static_cast<uint32_t>(cellX_.size());
  // Room for a packed crowd's pairs up front, so the loop never stops to grow the vector.
  pairs.reserve(4 * count);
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
    // Its own cell holds each pair twice: only the later point (a bucket lists its points in
    // ascending order) pairs with the earlier one. Then the cell to its right and the three
    // above it.
    VisitRow(x, z, 1, [&](uint32_t j) {
      if (j > i) consider(j);
    });
    VisitRow(x + 1, z, 1, consider);
    VisitRow(x - 1, z + 1, 3, consider);
  }
}

}  // namespace engine
