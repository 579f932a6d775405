#pragma once
// Uniform hash grid over points on the ground, rebuilt from scratch every step by a counting
// sort (engine-private). The table is sized by the number of points, not by the world, so it
// costs the same wherever the agents are.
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

  struct Pair {
    uint32_t a;
    uint32_t b;
  };
  // Every pair of points closer than the sum of their radii plus `reach` (which, with the
  // largest radius twice, must not exceed the cell size), each pair once.
  void CollectPairs(std::span<const glm::vec2> points, std::span<const float> radii, float reach,
                    std::vector<Pair>& pairs) const;

 private:
  // Row-major modulo the table: cells side by side in x get consecutive buckets, and no two
  // cells share one within a block of kRowStride x (table / kRowStride) cells, the whole
  // crowd's spread in practice.
  static constexpr uint32_t kRowStride = 97;
  uint32_t Bucket(int x, int z) const {
    return (static_cast<uint32_t>(x) + static_cast<uint32_t>(z) * kRowStride) & mask_;
  }
  // Calls consider(j) for the points listed in buckets [first, first + span) that lie in
  // cells (x .. x + span - 1, z).
  template <class Consider>
  void VisitRow(int x, int z, int span, Consider&& consider) const;

  float inverseCellSize_ = 1.0f;
  uint32_t mask_ = 0;
  std::vector<uint32_t> start_;    // bucket -> first entry; one extra at the end
  std::vector<uint32_t> entries_;  // point indices, grouped by bucket, ascending within one
  std::vector<int> cellX_;
  std::vector<int> cellZ_;
  std::vector<uint32_t> bucketOf_;
  std::vector<uint32_t> cursor_;
};

}  // namespace engine
