#pragma once
// Spawn points in pairs at +s and -s along one axis, s stepping by the placement distance out to
// the length.
#include "enemies/Shapes/Shape.h"

namespace EnemyGroupers::Shapes {

enum class Axis : int32_t { x = 0, y = 1, z = 2 };

class Line : public Shape {
 public:
  // A placement distance <= 0 would never move along the axis: such a line is refused (logged)
  // and gets no points. An axis outside x, y, z throws std::out_of_range.
  void CalculatePoses(const ForbiddenAreaTest& isInForbiddenArea) override;
  glm::vec3 GetRandomPos() const override;
  bool IsPosInShape(const glm::vec3& pos) const override;
  std::unique_ptr<Shape> Clone() const override { return std::make_unique<Line>(*this); }

  float length = 0;
  float enemyPlacementDistance = 0;
  bool centered = false;
  Axis axis = Axis::x;
};

}  // namespace EnemyGroupers::Shapes
