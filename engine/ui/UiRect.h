#pragma once
// Rectangles and 2D placements of the user interface.
//
// An element's local space has its pivot at the origin, x right and y up, in canvas units.
// Screen space is pixels with the origin at the bottom-left.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  static UiRect FromPositionSize(glm::vec2 position, glm::vec2 size) {
    return {position, position + size};
  }
  glm::vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Edges included, so touching rectangles both answer for a point on their shared edge.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  bool Overlaps(const UiRect& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
  UiRect Intersection(const UiRect& other) const {
    UiRect result{glm::max(min, other.min), glm::min(max, other.max)};
    result.max = glm::max(result.max, result.min);
    return result;
  }
  bool operator==(const UiRect&) const = default;
};

// Local-to-screen placement: a 2D affine map (rotation, scale and shear about the origin,
// then a translation), stored as a 3x3 matrix acting on (x, y, 1).
struct Affine2D {
  glm::mat3 matrix{1.0f};

  static Affine2D Translation(glm::vec2 offset) {
    Affine2D result;
    result.matrix[2] = glm::vec3(offset, 1.0f);
    return result;
  }
  static Affine2D Scale(glm::vec2 scale) {
    Affine2D result;
    result.matrix[0][0] = scale.x;
    result.matrix[1][1] = scale.y;
    return result;
  }
  // The x-y part of a transform's local matrix (its z rotation and scale are what show on a
  // flat screen).
  static Affine2D FromMatrix(const glm::mat4& m) {
    Affine2D result;
    result.matrix[0] = glm::vec3(m[0].x, m[0].y, 0.0f);
    result.matrix[1] = glm::vec3(m[1].x, m[1].y, 0.0f);
    result.matrix[2] = glm::vec3(m[3].x, m[3].y, 1.0f);
    return result;
  }

  glm::vec2 Apply(glm::vec2 point) const {
    const glm::vec3 mapped = matrix * glm::vec3(point, 1.0f);
    return {mapped.x, mapped.y};
  }
  Affine2D Inverse() const { return {glm::inverse(matrix)}; }
  // A flattened element (scale 0 on an axis) has no inverse and cannot be hit.
  bool IsInvertible() const { return std::abs(glm::determinant(matrix)) > 1e-12f; }
  Affine2D operator*(const Affine2D& inner) const { return {matrix * inner.matrix}; }
};

}  // namespace engine
