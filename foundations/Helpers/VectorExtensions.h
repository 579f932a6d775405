#pragma once
// Vector operations for a world whose ground is the x-z plane. A 2D vector that stands for a
// ground position holds (x, z); "horizontal" means the x and z components of a 3D vector.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Tarn::Helpers::VectorExtensions {

glm::vec3 SetX(glm::vec3 v, float x);
glm::vec3 SetY(glm::vec3 v, float y);
glm::vec3 SetZ(glm::vec3 v, float z);
glm::vec2 SetX(glm::vec2 v, float x);
glm::vec2 SetY(glm::vec2 v, float y);

// (v.x, 0, v.y): a ground vector lifted to 3D.
glm::vec3 Vector3XZ(glm::vec2 v);
// (v.x, v.z)
glm::vec2 Vector2XZ(glm::vec3 v);
// (p1.x - p2.x, p1.z - p2.z)
glm::vec2 Difference2D(glm::vec3 p1, glm::vec3 p2);
// Horizontal distance.
float Distance2D(glm::vec3 a, glm::vec3 b);

// The unit vector a quarter turn clockwise from dir; zero for a (nearly) zero dir.
glm::vec2 GetPerpendicular(glm::vec2 dir);
bool IsInRightSide(glm::vec2 pos, glm::vec2 a, glm::vec2 b);
// A point on an edge counts as on that edge's non-positive side.
bool IsInTriangle(glm::vec2 pos, glm::vec2 a, glm::vec2 b, glm::vec2 c);
// Inside the quadrilateral a, b, c, d (as the triangles a, b, c and a, c, d).
bool IsIArea(glm::vec2 pos, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d);
// Horizontal box test, bounds included; y is ignored.
bool IsInArea(glm::vec3 pos, glm::vec3 rightTop, glm::vec3 leftBottom);
// -halfSize <= localPos <= halfSize on every axis.
bool IsInBoundArea(glm::vec3 localPos, glm::vec3 halfSize);
// Whether self lies farther from origin than comparedTo does.
bool IsBigger(glm::vec3 self, glm::vec3 origin, glm::vec3 comparedTo);
// Per axis a + (b - a) * u, one uniform draw in [0, 1] for x, then y, then z.
glm::vec3 GetRandomBetween(glm::vec3 a, glm::vec3 b);

}  // namespace Tarn::Helpers::VectorExtensions
