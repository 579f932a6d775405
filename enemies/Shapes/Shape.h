#pragma once
// A spawn shape: a precomputed set of spawn points around a group's centre, a random point
// inside it and an inside test, all on the ground plane (x, z). Groups compute the points once
// when they are configured; the boss and the player's reach test use the random point and the
// inside test.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace EnemyGroupers::Shapes {

// Answers true for a point (relative to the group's centre) that must not hold a spawn point.
using ForbiddenAreaTest = std::function<bool(const glm::vec3&)>;

class Shape {
 public:
  virtual ~Shape() = default;

  // Fills `poses`. A point the test rejects is skipped and does not use up a slot. An empty
  // test means nothing is forbidden.
  virtual void CalculatePoses(const ForbiddenAreaTest& isInForbiddenArea) = 0;
  virtual glm::vec3 GetRandomPos() const = 0;
  virtual bool IsPosInShape(const glm::vec3& pos) const = 0;

  // Groups are made from a template, each with its own shape.
  virtual std::unique_ptr<Shape> Clone() const = 0;

  operator const std::vector<glm::vec3>&() const { return poses; }

  int32_t posCount = 0;
  // Relative to the shape's centre.
  std::vector<glm::vec3> poses;
  // Switches the debug drawing of the points (no drawing in a shipped build).
  bool drawGizmos = false;
};

}  // namespace EnemyGroupers::Shapes
