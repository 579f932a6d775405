/*
 * Builds a square lattice over the rectangle, drops forbidden points and keeps those nearest the
 * centre in poses. CalculatePoses finds the outermost line per axis and LatticeLine expands it
 * into coordinates. GetRandomPos and IsPosInShape work on half the width and height to each side.
 */
#include "enemies/Shapes/Rectangle.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"

namespace EnemyGroupers::Shapes {
namespace {

// Lattice coordinates -extent, -extent + step, ... up to extent. Counted rather than summed so
// that rounding does not drop the last line of points.
std::vector<float> LatticeLine(float extent, float step) {
  std::vector<float> values;
  if (extent < 0) return values;
  // The small addend lifts a quotient such as 2.99995 back over 3 before floor.
  const int count = static_cast<int>(std::floor(2.0f * extent / step + 1e-4f)) + 1;
  values.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) values.push_back(-extent + static_cast<float>(k) * step);
  return values;
}

}  // namespace

void Rectangle::CalculatePoses(const ForbiddenAreaTest& isInForbiddenArea) {
  const float step = enemyPlacementDistance;
  poses.clear();
  if (posCount <= 0 || step <= 0 || width <= 0 || height <= 0) return;

  float x = centered ? 0.0f : step / 2.0f;
  float z = x;
  // Each axis steps until it reaches its limit, then goes back one step. Uncentred, with step 2
  // and width 5, x runs 1, 3, 5 and returns to 3, giving lines at -3, -1, 1 and 3. If half a step
  // already reaches the width, x ends negative and there are no points.
  while (x < width || z < height) {
    if (x < width) x += step;
    if (z < height) z += step;
  }
  x -= step;
  z -= step;

  std::vector<glm::vec3> points;
  const std::vector<float> zs = LatticeLine(z, step);
  for (float px : LatticeLine(x, step)) {
    for (float pz : zs) {
      const glm::vec3 point(px, 0.0f, pz);
      if (isInForbiddenArea && isInForbiddenArea(point)) continue;
      points.push_back(point);
    }
  }
  // Equally distant points keep their lattice order, so the cut below does not depend on how the
  // sort treats ties.
  std::stable_sort(points.begin(), points.end(), [](const glm::vec3& a, const glm::vec3& b) {
    return glm::dot(a, a) < glm::dot(b, b);
  });
  if (points.size() > static_cast<size_t>(posCount)) points.resize(static_cast<size_t>(posCount));
  poses = std::move(points);
}

glm::vec3 Rectangle::GetRandomPos() const {
  return {engine::Random::Range(-width / 2.0f, width / 2.0f), 0.0f,
          engine::Random::Range(-height / 2.0f, height / 2.0f)};
}

bool Rectangle::IsPosInShape(const glm::vec3& pos) const {
  return std::abs(pos.x) <= width / 2.0f && std::abs(pos.z) <= height / 2.0f;
}

}  // namespace EnemyGroupers::Shapes
