/*
 * Walks rings outward from the centre to place a group's spawn points, and gives a random point
 * and an inside test for the same disc. CalculatePoses turns one 2D point with Rotate from
 * candidate to candidate and stores those the test lets through in poses. The 2D y becomes z on
 * the ground.
 */
#include "enemies/Shapes/Circle.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Random.h"

namespace EnemyGroupers::Shapes {
namespace {

glm::vec2 Rotate(const glm::vec2& p, float degrees) {
  const float radians = glm::radians(degrees);
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

void Circle::CalculatePoses(const ForbiddenAreaTest& isInForbiddenArea) {
  const int n = posCount;
  const float distanceStep = enemyPlacementDistance;
  if (n <= 0 || radius <= 0 || enemyPlacementAngle <= 0 || distanceStep <= 0) {
    poses.clear();
    return;
  }
  // Slots not filled before the rings pass radius keep this zero, so poses ends with n entries.
  poses.assign(static_cast<size_t>(n), glm::vec3(0.0f));
  int i = 0;
  // Without a test nothing is forbidden and the centre itself is the first spawn point.
  if (!isInForbiddenArea) i = 1;
  if (i >= n) return;

  float ringDistance = distanceStep;
  glm::vec2 p(distanceStep, 0.0f);
  int ring = 1;
  float angleSum = 0;
  while (true) {
    const glm::vec3 q(p.x, 0.0f, p.y);
    if (isInForbiddenArea && isInForbiddenArea(q)) {
      // Undoes the ++i below, so a refused point leaves its slot for the next candidate.
      --i;
    } else {
      poses[static_cast<size_t>(i)] = q;
    }
    // With an angle of 60, ring 1 holds six points 60 degrees apart and ring 2 twelve, 30 apart.
    const float step = enemyPlacementAngle / static_cast<float>(ring);
    angleSum += step;
    if (angleSum >= 360.0f) {
      angleSum -= 360.0f;
      const glm::vec2 turned = Rotate(p, step + angleSum);
      ringDistance += distanceStep;
      if (ringDistance > radius) return;
      ++ring;
      const float turnedLength = glm::length(turned);
      p = turnedLength <= 0.00001f ? glm::vec2(0.0f) : ringDistance * turned / turnedLength;
    } else {
      p = Rotate(p, step);
    }
    if (++i >= n) return;
  }
}

glm::vec3 Circle::GetRandomPos() const {
  const glm::vec2 unit = engine::Random::insideUnitCircle();
  return {unit.x * radius, 0.0f, unit.y * radius};
}

bool Circle::IsPosInShape(const glm::vec3& pos) const {
  return glm::length(pos) <= radius;
}

}  // namespace EnemyGroupers::Shapes
