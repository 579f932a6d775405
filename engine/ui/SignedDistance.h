#pragma once
// Signed distances on the plane (negative inside), the building blocks of the shapes the
// interface paints into sprites: the engine's built-in ones and the game's icons and faces.
#include <vector>

#include <glm/vec2.hpp>

namespace engine::sdf {

float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius);
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// Any simple polygon, vertices in order.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v);
// The corners of a star for Polygon: `tips` points at `outer`, notches at `inner` between them,
// the first tip `firstDegrees` round from +x.
std::vector<glm::vec2> StarCorners(glm::vec2 centre, float outer, float inner, int tips,
                                   float firstDegrees);
float Union(float a, float b);
float Subtract(float from, float cut);
float Intersect(float a, float b);
// An outline of the shape, halfThickness to each side.
float Band(float d, float halfThickness);

}  // namespace engine::sdf
