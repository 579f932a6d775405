/*
 * Lays spawn points in pairs either side of the centre along one axis, and answers random points
 * and inside tests on that axis. AxisIndex maps the axis to a vector component for the other
 * methods. CalculatePoses walks outward and writes accepted points into poses, where unfilled
 * slots stay at zero.
 */
#include "enemies/Shapes/Line.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace EnemyGroupers::Shapes {
namespace {

int AxisIndex(Axis axis) {
  switch (axis) {
    case Axis::x:
      return 0;
    case Axis::y:
      return 1;
    case Axis::z:
      return 2;
  }
  throw std::out_of_range("Line: axis " + std::to_string(static_cast<int>(axis)) +
                          " is not x, y or z");
}

glm::vec3 UnitVector(Axis axis) {
  glm::vec3 unit(0.0f);
  unit[AxisIndex(axis)] = 1.0f;
  return unit;
}

}  // namespace

void Line::CalculatePoses(const ForbiddenAreaTest& isInForbiddenArea) {
  const int n = posCount;
  if (n <= 0 || length <= 0) {
    poses.clear();
    return;
  }
  // Runs before poses is touched, so a bad axis throws and leaves the old points in place.
  const glm::vec3 unit = UnitVector(axis);
  if (!(enemyPlacementDistance > 0)) {
    // It would never move along its axis: every point on one spot, or no end to the walk.
    engine::Log::Error("Line spawn shape refused: enemyPlacementDistance must be above 0, is " +
                       std::to_string(enemyPlacementDistance));
    poses.clear();
    return;
  }
  poses.assign(static_cast<size_t>(n), glm::vec3(0.0f));
  int i = 0;
  auto add = [&](const glm::vec3& v) {
    if (isInForbiddenArea && isInForbiddenArea(v)) {
      // The ++i that follows lands on the same slot again, so the next point fills it.
      --i;
    } else {
      poses[static_cast<size_t>(i)] = v;
    }
  };
  float s = centered ? 0.0f : enemyPlacementDistance / 2.0f;
  while (i < n) {
    add(unit * s);
    ++i;
    if (i < n) add(unit * -s);
    // s grows even when both points are refused, which is what ends the walk. Uncentred, with
    // distance 2 and length 5, the pairs sit at 1, 3 and 5.
    s += enemyPlacementDistance;
    if (s > length) return;
    ++i;
  }
}

glm::vec3 Line::GetRandomPos() const {
  glm::vec3 pos(0.0f);
  pos[AxisIndex(axis)] = engine::Random::Range(-length / 2.0f, length / 2.0f);
  return pos;
}

bool Line::IsPosInShape(const glm::vec3& pos) const {
  const int along = AxisIndex(axis);
  for (int k = 0; k < 3; ++k) {
    if (k == along) {
      if (std::abs(pos[k]) > length / 2.0f) return false;
    } else if (pos[k] != 0.0f) {
      return false;
    }
  }
  return true;
}

}  // namespace EnemyGroupers::Shapes
