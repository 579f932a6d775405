// The spatial hash grid finds exactly the pairs a brute-force search finds, once each, whatever
// the spread of the points, while handing its callers the points in its own order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/navigation/SpatialHashGrid.h"

namespace {

using engine::SpatialHashGrid;
using IndexPair = std::pair<uint32_t, uint32_t>;

struct Crowd {
  const char* name;
  int count;
  float spread;  // side of the square the points are scattered over
  glm::vec2 centre;
  int duplicates;  // extra points placed exactly on earlier ones
};

std::vector<IndexPair> BruteForce(const std::vector<glm::vec2>& points,
                                  const std::vector<float>& radii, float reach) {
  std::vector<IndexPair> pairs;
  for (uint32_t i = 0; i < points.size(); ++i) {
    for (uint32_t j = i + 1; j < points.size(); ++j) {
      const glm::vec2 offset = points[j] - points[i];
      const float limit = radii[i] + reach + radii[j];
      if (glm::dot(offset, offset) <= limit * limit) pairs.emplace_back(i, j);
    }
  }
  return pairs;
}

TEST(SpatialHashGridTest, FindsEveryCloseEnoughPairOnceInTheGridsOrder) {
  const Crowd crowds[] = {
      {"packed", 600, 20.0f, {0, 0}, 0},
      // Far wider than the table, so distant cells share buckets and rows wrap round its end.
      {"scattered wide", 400, 900.0f, {0, 0}, 0},
      {"negative side", 300, 15.0f, {-137.3f, -42.6f}, 0},
      {"stacked on one spot", 50, 2.0f, {3, 3}, 30},
      {"alone", 1, 1.0f, {0, 0}, 0},
  };
  for (const Crowd& crowd : crowds) {
    SCOPED_TRACE(crowd.name);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-0.5f * crowd.spread, 0.5f * crowd.spread);
    std::uniform_real_distribution<float> size(0.3f, 0.5f);
    std::vector<glm::vec2> points;
    std::vector<float> radii;
    for (int i = 0; i < crowd.count; ++i) {
      points.push_back(crowd.centre + glm::vec2(along(random), along(random)));
      radii.push_back(size(random));
    }
    for (int i = 0; i < crowd.duplicates; ++i) {
      points.push_back(points[static_cast<size_t>(i)]);
      radii.push_back(radii[static_cast<size_t>(i)]);
    }
    const float reach = 0.2f;

    SpatialHashGrid grid;
    grid.Build(points, 2.0f * 0.5f + reach);
    const std::vector<uint32_t>& order = grid.order();
    std::vector<uint32_t> sortedIndices = order;
    std::sort(sortedIndices.begin(), sortedIndices.end());
    for (uint32_t i = 0; i < sortedIndices.size(); ++i) ASSERT_EQ(sortedIndices[i], i);

    std::vector<glm::vec2> sortedPoints;
    std::vector<float> sortedRadii;
    for (uint32_t index : order) {
      sortedPoints.push_back(points[index]);
      sortedRadii.push_back(radii[index]);
    }
    std::vector<SpatialHashGrid::Pair> found;
    grid.CollectPairs(sortedPoints, sortedRadii, reach, found);
    std::vector<IndexPair> pairs;
    for (const SpatialHashGrid::Pair& pair : found) {
      const uint32_t a = order[pair.a];
      const uint32_t b = order[pair.b];
      pairs.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(std::adjacent_find(pairs.begin(), pairs.end()), pairs.end()) << "a pair came twice";
    EXPECT_EQ(pairs, BruteForce(points, radii, reach));
  }
}

}  // namespace
