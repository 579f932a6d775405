/*
 * Supplies small value-in, value-out vector helpers; apart from the random draws in
 * GetRandomBetween they touch no shared state. The area tests build on each other: a quadrilateral
 * is two triangles, and a triangle is three sign tests against its edges.
 */
#include "foundations/Helpers/VectorExtensions.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"

namespace Tarn::Helpers::VectorExtensions {

glm::vec3 SetX(glm::vec3 v, float x) {
  return {x, v.y, v.z};
}
glm::vec3 SetY(glm::vec3 v, float y) {
  return {v.x, y, v.z};
}
glm::vec3 SetZ(glm::vec3 v, float z) {
  return {v.x, v.y, z};
}
glm::vec2 SetX(glm::vec2 v, float x) {
  return {x, v.y};
}
glm::vec2 SetY(glm::vec2 v, float y) {
  return {v.x, y};
}

glm::vec3 Vector3XZ(glm::vec2 v) {
  return {v.x, 0.0f, v.y};
}
glm::vec2 Vector2XZ(glm::vec3 v) {
  return {v.x, v.z};
}
glm::vec2 Difference2D(glm::vec3 p1, glm::vec3 p2) {
  return {p1.x - p2.x, p1.z - p2.z};
}

float Distance2D(glm::vec3 a, glm::vec3 b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

glm::vec2 GetPerpendicular(glm::vec2 dir) {
  const float length = glm::length(dir);
  // The cutoff keeps a zero or tiny dir from being divided by its own length; (0, 2) passes it and
  // gives (1, 0).
  if (length <= 0.00001f) return {0.0f, 0.0f};
  return glm::vec2(dir.y, -dir.x) / length;
}

bool IsInRightSide(glm::vec2 pos, glm::vec2 a, glm::vec2 b) {
  // The sign of a cross product: with a (0, 0) and b (1, 0), pos (0, 1) gives 1 and is true, while
  // (0, -1) and points on the line are false.
  return (pos.y - a.y) * (b.x - a.x) - (pos.x - a.x) * (b.y - a.y) > 0.0f;
}

bool IsInTriangle(glm::vec2 pos, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const bool side = IsInRightSide(pos, a, b);
  // Going round the triangle the edge runs c to a, so a to c is walked backwards and an inside
  // point must get the opposite answer here. This makes the test work for either winding.
  if (IsInRightSide(pos, a, c) == side) return false;
  return IsInRightSide(pos, b, c) == side;
}

bool IsIArea(glm::vec2 pos, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  return IsInTriangle(pos, a, b, c) || IsInTriangle(pos, a, c, d);
}

bool IsInArea(glm::vec3 pos, glm::vec3 rightTop, glm::vec3 leftBottom) {
  // rightTop must hold the larger x and z; with the corners swapped no point passes.
  return leftBottom.x <= pos.x && pos.x <= rightTop.x && leftBottom.z <= pos.z &&
         pos.z <= rightTop.z;
}

bool IsInBoundArea(glm::vec3 localPos, glm::vec3 halfSize) {
  for (int axis = 0; axis < 3; ++axis) {
    if (localPos[axis] < -halfSize[axis] || localPos[axis] > halfSize[axis]) return false;
  }
  return true;
}

bool IsBigger(glm::vec3 self, glm::vec3 origin, glm::vec3 comparedTo) {
  const glm::vec3 mine = self - origin;
  const glm::vec3 theirs = comparedTo - origin;
  // Squared lengths order the same way as lengths, so no square root is needed; equal distances
  // give false.
  return glm::dot(mine, mine) > glm::dot(theirs, theirs);
}

glm::vec3 GetRandomBetween(glm::vec3 a, glm::vec3 b) {
  // Separate statements: the draws must be made in the order x, y, z.
  const float x = a.x + (b.x - a.x) * engine::Random::value();
  const float y = a.y + (b.y - a.y) * engine::Random::value();
  const float z = a.z + (b.z - a.z) * engine::Random::value();
  return {x, y, z};
}

}  // namespace Tarn::Helpers::VectorExtensions
