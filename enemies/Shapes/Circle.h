#pragma once
// Spawn points on rings of radius D, 2D, 3D ... out to the radius; ring k steps by A / k degrees,
// so neighbours on every ring sit about the same arc apart.
#include "enemies/Shapes/Shape.h"

namespace EnemyGroupers::Shapes {

class Circle : public Shape {
 public:
  Circle() = default;
  explicit Circle(float radius) : radius(radius) {}

  void CalculatePoses(const ForbiddenAreaTest& isInForbiddenArea) override;
  glm::vec3 GetRandomPos() const override;
  bool IsPosInShape(const glm::vec3& pos) const override;
  std::unique_ptr<Shape> Clone() const override { return std::make_unique<Circle>(*this); }

  float radius = 0;
  float enemyPlacementAngle = 0;  // degrees
  float enemyPlacementDistance = 0;
};

}  // namespace EnemyGroupers::Shapes
