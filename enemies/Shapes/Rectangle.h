#pragma once
// Spawn points on a lattice of the placement distance strictly inside +-width and +-height,
// keeping the posCount points nearest the centre.
#include "enemies/Shapes/Shape.h"

namespace EnemyGroupers::Shapes {

class Rectangle : public Shape {
 public:
  void CalculatePoses(const ForbiddenAreaTest& isInForbiddenArea) override;
  glm::vec3 GetRandomPos() const override;
  bool IsPosInShape(const glm::vec3& pos) const override;
  std::unique_ptr<Shape> Clone() const override { return std::make_unique<Rectangle>(*this); }

  float width = 0;
  float height = 0;
  float enemyPlacementDistance = 0;
  bool centered = false;
};

}  // namespace EnemyGroupers::Shapes
