/*
 * Measures the distance from a point to simple shapes and joins such distances with min and max.
 * The results are plain floats, so the operators nest freely, and the sign stays right for inside
 * and outside even where a joined value is no longer the exact distance.
 */
#include "engine/ui/SignedDistance.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace engine::sdf {

using glm::vec2;

float Circle(vec2 p, vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}

float RoundedBox(vec2 p, vec2 centre, vec2 halfSize, float radius) {
  // halfSize includes the rounding: the box is shrunk by radius here and grown back by the last
  // subtraction.
  const vec2 q = glm::abs(p - centre) - halfSize + radius;
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Capsule(vec2 p, vec2 a, vec2 b, float radius) {
  const vec2 pa = p - a;
  const vec2 ba = b - a;
  // The place of the nearest point along a to b, held to the segment's ends; a and b must differ.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

float Polygon(vec2 p, const std::vector<vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const vec2 e = v[j] - v[i];
    const vec2 w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    // Compares squared lengths, so a single square root at the end is enough.
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    // Flips the sign for each edge that a level ray from p crosses. The >= and < tests count a
    // shared corner once, and either winding works.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<vec2> StarCorners(vec2 centre, float outer, float inner, int tips, float firstDegrees) {
  std::vector<vec2> corners;
  const float step = 180.0f / static_cast<float>(tips);
  for (int i = 0; i < 2 * tips; ++i) {
    const float radians = glm::radians(firstDegrees + step * static_cast<float>(i));
    corners.push_back(centre +
                      (i % 2 == 0 ? outer : inner) * vec2(std::cos(radians), std::sin(radians)));
  }
  return corners;
}

float Union(float a, float b) {
  return std::min(a, b);
}

float Subtract(float from, float cut) {
  return std::max(from, -cut);
}

float Intersect(float a, float b) {
  return std::max(a, b);
}

float Band(float d, float halfThickness) {
  return std::abs(d) - halfThickness;
}

}  // namespace engine::sdf
