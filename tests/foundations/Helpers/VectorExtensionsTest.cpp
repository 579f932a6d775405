/*
 * Vector helpers are checked with small hand-computed values: conversions between the ground plane
 * and space, a perpendicular, point-in-area tests, a distance comparison and a random point.
 * Ground helpers use x and z and ignore height. Points on a boundary are included in the tables
 * because the helpers treat them differently.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "foundations/Helpers/VectorExtensions.h"

namespace {

namespace VectorExtensions = Tarn::Helpers::VectorExtensions;
using glm::vec2;
using glm::vec3;

TEST(VectorExtensionsTest, GroundConversionsUseXAndZ) {
  EXPECT_EQ(VectorExtensions::Vector3XZ(vec2(1, 2)), vec3(1, 0, 2));
  EXPECT_EQ(VectorExtensions::Vector2XZ(vec3(1, 2, 3)), vec2(1, 3));
  EXPECT_EQ(VectorExtensions::Difference2D(vec3(5, 9, 7), vec3(1, -4, 2)), vec2(4, 5));
  // The heights differ by 150 but do not count: 3 along x and 4 along z give 5.
  EXPECT_FLOAT_EQ(VectorExtensions::Distance2D(vec3(0, 100, 0), vec3(3, -50, 4)), 5.0f);
  EXPECT_EQ(VectorExtensions::SetY(vec3(1, 2, 3), 9), vec3(1, 9, 3));
  EXPECT_EQ(VectorExtensions::SetX(vec2(1, 2), 9), vec2(9, 2));
}

TEST(VectorExtensionsTest, GetPerpendicularIsAUnitQuarterTurnOrZeroForAZeroDirection) {
  struct Case {
    vec2 dir;
    vec2 expected;
  };
  // The turn maps (x, y) to (y, -x) and divides by the length: (3, 4) has length 5 and gives (4,
  // -3) / 5. A direction as short as 0.000005 already counts as zero, which avoids dividing by a
  // tiny length.
  const Case cases[] = {
      {{3, 4}, {0.8f, -0.6f}},
      {{0, 2}, {1, 0}},
      {{0, 0}, {0, 0}},
      {{0.000005f, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    const vec2 perpendicular = VectorExtensions::GetPerpendicular(c.dir);
    EXPECT_NEAR(perpendicular.x, c.expected.x, 1e-6f) << c.dir.x << "," << c.dir.y;
    EXPECT_NEAR(perpendicular.y, c.expected.y, 1e-6f) << c.dir.x << "," << c.dir.y;
  }
}

TEST(VectorExtensionsTest, TriangleAndQuadrilateralTestsCountEdgesByTheirStrictSide) {
  const vec2 a(0, 0), b(0, 4), c(4, 0);
  struct Case {
    vec2 pos;
    bool inside;
  };
  const Case triangle[] = {
      {{1, 1}, true},   {{5, 5}, false},
      {{-1, 1}, false}, {{2, 0}, false},  // on edge a-c: its non-positive side is outside
      {{0, 2}, true},                     // on edge a-b: its non-positive side is inside
  };
  for (const Case& t : triangle) {
    EXPECT_EQ(VectorExtensions::IsInTriangle(t.pos, a, b, c), t.inside)
        << t.pos.x << "," << t.pos.y;
  }

  const vec2 q0(0, 0), q1(0, 4), q2(4, 4), q3(4, 0);
  // The two inner points lie on opposite sides of the diagonal from q0 to q2, so both halves of
  // the square are covered.
  const Case square[] = {{{1, 3}, true}, {{3, 1}, true}, {{5, 2}, false}, {{2, -1}, false}};
  for (const Case& s : square) {
    EXPECT_EQ(VectorExtensions::IsIArea(s.pos, q0, q1, q2, q3), s.inside)
        << s.pos.x << "," << s.pos.y;
  }
}

TEST(VectorExtensionsTest, AreaTestsIncludeTheirBounds) {
  const vec3 rightTop(4, 0, 4), leftBottom(-4, 0, -4);
  struct Case {
    vec3 pos;
    bool inside;
  };
  // Height is ignored here, so y 1000 is still inside. The box test further down checks all three
  // axes, within plus or minus the half size.
  const Case area[] = {
      {{4, 0, 4}, true},      {{-4, 0, -4}, true},     {{0, 1000, 0}, true},
      {{4.01f, 0, 0}, false}, {{0, 0, -4.01f}, false},
  };
  for (const Case& t : area) {
    EXPECT_EQ(VectorExtensions::IsInArea(t.pos, rightTop, leftBottom), t.inside)
        << t.pos.x << "," << t.pos.y << "," << t.pos.z;
  }
  const vec3 halfSize(1, 2, 3);
  const Case bound[] = {
      {{1, 2, 3}, true}, {{-1, -2, -3}, true}, {{0, 2.01f, 0}, false}, {{0, 0, -3.01f}, false}};
  for (const Case& t : bound) {
    EXPECT_EQ(VectorExtensions::IsInBoundArea(t.pos, halfSize), t.inside)
        << t.pos.x << "," << t.pos.y << "," << t.pos.z;
  }
}

TEST(VectorExtensionsTest, IsBiggerComparesDistancesFromTheOriginStrictly) {
  const vec3 origin(1, 1, 1);
  // Distances from the origin point are 3 and 2, so the first is bigger. In the last check both
  // are 2, and a tie is not bigger.
  EXPECT_TRUE(VectorExtensions::IsBigger(vec3(4, 1, 1), origin, vec3(1, 3, 1)));
  EXPECT_FALSE(VectorExtensions::IsBigger(vec3(1, 3, 1), origin, vec3(4, 1, 1)));
  EXPECT_FALSE(VectorExtensions::IsBigger(vec3(3, 1, 1), origin, vec3(1, 1, -1)));
}

TEST(VectorExtensionsTest, GetRandomBetweenDrawsXThenYThenZ) {
  const vec3 from(0, 10, -4), to(2, 20, 4);
  // A second generator with the same seed repeats the draws that the helper takes from the shared
  // one.
  engine::RandomGenerator expected(77);
  engine::Random::InitState(77);
  const vec3 point = VectorExtensions::GetRandomBetween(from, to);
  // Each line takes the next draw, so these checks must stay in x, y, z order. A draw v maps to
  // from + (to - from) * v, which for y is 10 + 10 * v.
  EXPECT_FLOAT_EQ(point.x, 0 + 2 * expected.Value());
  EXPECT_FLOAT_EQ(point.y, 10 + 10 * expected.Value());
  EXPECT_FLOAT_EQ(point.z, -4 + 8 * expected.Value());
}

}  // namespace
