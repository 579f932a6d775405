#pragma once
// Uniform hash grid over points on the ground, rebuilt from scratch every step by a counting
// sort (engine-private). The table is sized by the number of points, not by the world, so it
// costs the same wherever the agents are.
//
// Build() sorts the points by bucket and hands back that order; the caller lays its per-point
// data out in it, so points of one cell sit side by side and neighbouring cells are near in
// memory. The pair search then walks runs of consecutive points with no index lookups, and the
// loops over the pairs it finds stay within a small window of the caller's arrays.
//
// Pairs are found with a half stencil: each cell is paired with itself and four of its eight
// neighbours, so every pair of points in touching cells comes up exactly once. Each point keeps
// its cell, so points that merely share a bucket with a visited cell are skipped unmeasured.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/GridCoordinates.h"

namespace engine {

class SpatialHashGrid {
 public:
  void Build(std::span<const glm::vec2> points, float cellSize);
  // order()[k] is the index (into Build's points) of the k-th point in bucket order; within a
  // bucket the indices ascend.
  const std::vector<uint32_t>& order() const { return order_; }

  struct Pair {
    uint32_t a;  // both positions in order()
    uint32_t b;
  };
  // Every pair of points closer than the sum of their radii plus `reach` (which, with the
  // largest radius twice, must not exceed the cell size), each pair once. Points and radii are
  // given in order(): sorted[k] belongs to point order()[k].
  void CollectPairs(std::span<const glm::vec2> sortedPoints, std::span<const float> sortedRadii,
                    float reach, std::vector<Pair>& pairs) const;

 private:
  // Row-major modulo the table: cells side by side in x get consecutive buckets, and no two
  // cells share one within a block of kRowStride x (table / kRowStride) cells, the whole
  // crowd's spread in practice.
  static constexpr uint32_t kRowStride = 97;
  uint32_t Bucket(int x, int z) const {
    return (static_cast<uint32_t>(x) + static_cast<uint32_t>(z) * kRowStride) & mask_;
  }
  // Calls consider(k) for the sorted points listed in the buckets of cells (x .. x + span - 1,
  // z) that lie in those cells, leaving out those of the first bucket before `from`.
  template <class Consider>
  void VisitRow(int x, int z, int span, uint32_t from, Consider&& consider) const;

  float inverseCellSize_ = 1.0f;
  uint32_t mask_ = 0;
  std::vector<uint32_t> start_;  // bucket -> first sorted point; one extra at the end
  std::vector<uint32_t> order_;
  std::vector<int> cellX_;  // in sorted order
  std::vector<int> cellZ_;
  // Scratch of the sort, kept so a step allocates nothing.
  std::vector<int> unsortedX_;
  std::vector<int> unsortedZ_;
  std::vector<uint32_t> bucketOf_;
  std::vector<uint32_t> cursor_;
};

}  // namespace engine
