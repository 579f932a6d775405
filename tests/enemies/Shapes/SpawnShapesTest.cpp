// Spawn point tables, random points and inside tests of the three spawn shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "enemies/Shapes/Circle.h"
#include "enemies/Shapes/Line.h"
#include "enemies/Shapes/Rectangle.h"
#include "engine/core/Log.h"

namespace EnemyGroupers::Shapes {
namespace {

constexpr float kTolerance = 1e-4f;
// Not the same as passing no test at all: with this one a circle starts at its first ring, while
// with an empty function it puts the centre into slot 0.
const ForbiddenAreaTest kNothingForbidden = [](const glm::vec3&) { return false; };

// Compares by distance, because points computed with sine and cosine differ from exact values in
// the last digits.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what, size_t i) {
  EXPECT_LT(glm::distance(actual, expected), kTolerance)
      << what << " " << i << ": (" << actual.x << ", " << actual.y << ", " << actual.z
      << ") expected (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The points a ring walk makes: ring k holds 6k points at distance 3k, A / k degrees apart,
// starting on +x.
std::vector<glm::vec3> RingPoints() {
  std::vector<glm::vec3> points;
  for (int ring = 1; ring <= 3; ++ring) {
    for (int j = 0; j < 6 * ring; ++j) {
      // Ring 1 steps by 60 degrees, ring 2 by 30 and ring 3 by 20. The first points of ring 2 are
      // (6, 0, 0) and about (5.2, 0, 3).
      const float angle = glm::radians(60.0f * static_cast<float>(j) / static_cast<float>(ring));
      points.emplace_back(3.0f * ring * std::cos(angle), 0.0f, 3.0f * ring * std::sin(angle));
    }
  }
  return points;
}

// 60 degrees between neighbours makes 360 / 60 = 6 points on the first ring. Rings at 3, 6 and 9
// fit into the radius of 10.
Circle TenSixtyThree(int count) {
  Circle circle(10.0f);
  circle.enemyPlacementAngle = 60;
  circle.enemyPlacementDistance = 3;
  circle.posCount = count;
  return circle;
}

// The table always has as many entries as slots asked for: 36 points and then 14 slots at the
// centre.
TEST(CircleShape, FillsRingsOfEqualArcUntilTheRadiusAndLeavesTheRestAtTheCentre) {
  Circle circle = TenSixtyThree(50);
  circle.CalculatePoses(kNothingForbidden);
  const std::vector<glm::vec3> rings = RingPoints();
  ASSERT_EQ(rings.size(), 36u) << "rings at 3, 6 and 9; one at 12 would pass the radius";
  ASSERT_EQ(circle.poses.size(), 50u);
  for (size_t i = 0; i < rings.size(); ++i) ExpectNear(circle.poses[i], rings[i], "slot", i);
  for (size_t i = rings.size(); i < 50; ++i) ExpectNear(circle.poses[i], {}, "unused slot", i);
}

// The centre takes slot 0 and moves every ring point up by one, which fills 37 of the 40 slots.
TEST(CircleShape, WithoutATestTheCentreIsTheFirstPoint) {
  Circle circle = TenSixtyThree(40);
  circle.CalculatePoses({});
  const std::vector<glm::vec3> rings = RingPoints();
  ASSERT_EQ(circle.poses.size(), 40u);
  ExpectNear(circle.poses[0], {}, "centre", 0);
  for (size_t i = 0; i < rings.size(); ++i) ExpectNear(circle.poses[i + 1], rings[i], "slot", i);
}

// Eight slots take all 6 points of ring 1 and the first 2 of ring 2. A ring may be cut short.
TEST(CircleShape, StopsAtTheSlotCountWhenTheRingsHoldMore) {
  Circle circle = TenSixtyThree(8);
  circle.CalculatePoses(kNothingForbidden);
  const std::vector<glm::vec3> rings = RingPoints();
  ASSERT_EQ(circle.poses.size(), 8u);
  for (size_t i = 0; i < 8; ++i) ExpectNear(circle.poses[i], rings[i], "slot", i);
}

TEST(CircleShape, ForbiddenPointsAreSkippedAndTheNextPointTakesTheirSlot) {
  // Everything left of the centre is forbidden.
  const ForbiddenAreaTest leftForbidden = [](const glm::vec3& p) { return p.x < -0.01f; };
  Circle circle = TenSixtyThree(50);
  circle.CalculatePoses(leftForbidden);
  std::vector<glm::vec3> expected;
  // Leaves 3 points of ring 1, 7 of ring 2 and 9 of ring 3, so 19 slots are filled and 31 stay at
  // the centre.
  for (const glm::vec3& p : RingPoints()) {
    if (!leftForbidden(p)) expected.push_back(p);
  }
  ASSERT_EQ(circle.poses.size(), 50u);
  for (size_t i = 0; i < expected.size(); ++i) ExpectNear(circle.poses[i], expected[i], "slot", i);
  for (size_t i = expected.size(); i < 50; ++i) ExpectNear(circle.poses[i], {}, "unused", i);
}

TEST(CircleShape, UnsupportedValuesGiveNoPoints) {
  struct Case {
    int count;
    float radius, angle, distance;
  };
  // No slots, no radius, no step around the ring, no step outwards and a step inwards. With an
  // angle or distance of 0 a walk would not get any further.
  const Case cases[] = {
      {0, 10, 60, 3}, {5, 0, 60, 3}, {5, 10, 0, 3}, {5, 10, 60, 0}, {5, 10, 60, -3}};
  for (const Case& c : cases) {
    Circle circle(c.radius);
    circle.posCount = c.count;
    circle.enemyPlacementAngle = c.angle;
    circle.enemyPlacementDistance = c.distance;
    // An old point is put in first, to show that refusing the values also clears the table and
    // does not leave earlier points behind.
    circle.poses = {glm::vec3(1.0f)};
    circle.CalculatePoses(kNothingForbidden);
    EXPECT_TRUE(circle.poses.empty())
        << c.count << " " << c.radius << " " << c.angle << " " << c.distance;
  }
}

Line MakeLine(bool centered, float distance, float length, int count, Axis axis = Axis::x) {
  Line line;
  line.centered = centered;
  line.enemyPlacementDistance = distance;
  line.length = length;
  line.posCount = count;
  line.axis = axis;
  return line;
}

// With steps of 2 and a length of 5, a centred line has pairs at 0, 2 and 4, and 6 would be too
// far. An off-centre line starts half a step out, at 1, 3 and 5; 5 equals the length and is still
// used. The centred line's first pair is the centre twice and takes two slots.
TEST(LineShape, PlacesPairsOutToTheLengthAlongItsAxis) {
  struct Case {
    bool centered;
    Axis axis;
    std::vector<float> along;  // then the remaining slots at the centre
  };
  const Case cases[] = {
      {true, Axis::x, {0, -0, 2, -2, 4, -4, 0, 0, 0, 0}},
      {false, Axis::x, {1, -1, 3, -3, 5, -5, 0, 0, 0, 0}},
      {true, Axis::y, {0, -0, 2, -2, 4, -4, 0, 0, 0, 0}},
      {true, Axis::z, {0, -0, 2, -2, 4, -4, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.axis));
    Line line = MakeLine(c.centered, 2, 5, 10, c.axis);
    line.CalculatePoses({});
    ASSERT_EQ(line.poses.size(), 10u);
    for (size_t i = 0; i < c.along.size(); ++i) {
      glm::vec3 expected(0.0f);
      // The axis value serves as the index of the coordinate: x is 0, y is 1 and z is 2.
      expected[static_cast<int>(c.axis)] = c.along[i];
      ExpectNear(line.poses[i], expected, "slot", i);
    }
  }
}

// Each pair loses its negative half, and the next allowed point moves up. After 9 the next would
// be 11, beyond the length, so the sixth slot stays at the centre.
TEST(LineShape, ForbiddenPointsDoNotUseUpSlots) {
  Line line = MakeLine(false, 2, 9, 6);
  line.CalculatePoses([](const glm::vec3& p) { return p.x < 0; });
  const float expected[] = {1, 3, 5, 7, 9, 0};
  ASSERT_EQ(line.poses.size(), 6u);
  for (size_t i = 0; i < 6; ++i) ExpectNear(line.poses[i], {expected[i], 0, 0}, "slot", i);
}

TEST(LineShape, APlacementDistanceOfZeroOrLessIsRefusedWithAMessage) {
  // NaN compares false with every number, so a plain check for zero or less would let it through.
  for (float distance : {0.0f, -1.0f, std::nanf("")}) {
    engine::ScopedLogCapture log;
    Line line = MakeLine(true, distance, 5, 10);
    line.CalculatePoses({});
    EXPECT_TRUE(line.poses.empty()) << distance;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << distance;
    EXPECT_NE(log.Text().find("enemyPlacementDistance"), std::string::npos) << log.Text();
  }
}

TEST(LineShape, AnAxisOutsideXYZIsAnError) {
  // The valid axis values are 0 to 2, so 3 is the first one outside. Both ways of getting points
  // must throw and not write past the vector's three coordinates.
  Line line = MakeLine(true, 2, 5, 4, static_cast<Axis>(3));
  EXPECT_THROW(line.CalculatePoses({}), std::out_of_range);
  EXPECT_THROW(line.GetRandomPos(), std::out_of_range);
}

Rectangle MakeRectangle(bool centered, float distance, float width, float height, int count) {
  Rectangle rectangle;
  rectangle.centered = centered;
  rectangle.enemyPlacementDistance = distance;
  rectangle.width = width;
  rectangle.height = height;
  rectangle.posCount = count;
  return rectangle;
}

// Width and height of 4 with steps of 2 give -2, 0 and 2 on both axes, so 9 points: the centre,
// four at distance 2 and four corners at about 2.83. A rectangle does not pad its table, which has
// 9 entries although 20 slots were asked for.
TEST(RectangleShape, CentredLatticeOfThreeByThreeComesNearestFirst) {
  Rectangle rectangle = MakeRectangle(true, 2, 4, 4, 20);
  rectangle.CalculatePoses(kNothingForbidden);
  ASSERT_EQ(rectangle.poses.size(), 9u);
  ExpectNear(rectangle.poses[0], {}, "centre", 0);
  float previous = 0;
  for (size_t i = 0; i < 9; ++i) {
    const glm::vec3& p = rectangle.poses[i];
    // Points at equal distance may come in any order, and rounding can make them differ slightly,
    // hence the tolerance.
    EXPECT_GE(glm::length(p), previous - kTolerance) << "nearest first, slot " << i;
    previous = glm::length(p);
    for (float axis : {p.x, p.z}) {
      EXPECT_TRUE(std::abs(axis) < kTolerance || std::abs(std::abs(axis) - 2) < kTolerance) << i;
    }
  }
  for (size_t i = 1; i < 5; ++i) EXPECT_NEAR(glm::length(rectangle.poses[i]), 2.0f, kTolerance);
}

// The outer points at 3 lie beyond the half size of 2. Cut to four slots, the points at (1, 1) and
// its mirror images remain, 1.41 from the centre; the next ones are at 3.16.
TEST(RectangleShape, OffCentreLatticeSitsAtHalfStepsAndIsCutToTheNearestPoints) {
  Rectangle full = MakeRectangle(false, 2, 4, 4, 100);
  full.CalculatePoses(kNothingForbidden);
  EXPECT_EQ(full.poses.size(), 16u) << "-3, -1, 1, 3 on both axes";
  Rectangle cut = MakeRectangle(false, 2, 4, 4, 4);
  cut.CalculatePoses(kNothingForbidden);
  ASSERT_EQ(cut.poses.size(), 4u);
  for (const glm::vec3& p : cut.poses) {
    EXPECT_NEAR(std::abs(p.x), 1.0f, kTolerance);
    EXPECT_NEAR(std::abs(p.z), 1.0f, kTolerance);
  }
}

// Drops the row at z = 2, three of the nine points. The other six are kept and no slot is filled
// in their place.
TEST(RectangleShape, ForbiddenPointsAreLeftOut) {
  Rectangle rectangle = MakeRectangle(true, 2, 4, 4, 20);
  rectangle.CalculatePoses([](const glm::vec3& p) { return p.z > 0.5f; });
  ASSERT_EQ(rectangle.poses.size(), 6u);
  for (const glm::vec3& p : rectangle.poses) EXPECT_LE(p.z, 0.0f);
}

TEST(RectangleShape, UnsupportedValuesGiveNoPoints) {
  const Rectangle cases[] = {MakeRectangle(true, 2, 4, 4, 0), MakeRectangle(true, 0, 4, 4, 9),
                             MakeRectangle(true, 2, 0, 4, 9), MakeRectangle(true, 2, 4, -1, 9)};
  // Copied on purpose: the cases are constant and CalculatePoses changes the shape.
  for (Rectangle rectangle : cases) {
    rectangle.CalculatePoses(kNothingForbidden);
    EXPECT_TRUE(rectangle.poses.empty());
  }
}

// Radius 2, length 4 and a size of 4 by 2 all reach 2 from the centre on their long side, and the
// rectangle reaches 1 on z. Random draws have to pass the shape's own inside test as well as these
// limits.
TEST(SpawnShapes, RandomPointsLieInsideAndTheInsideTestKeepsToTheHalfSizes) {
  Circle circle(2.0f);
  Line line = MakeLine(true, 1, 4, 1, Axis::z);
  Rectangle rectangle = MakeRectangle(true, 1, 4, 2, 1);
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 c = circle.GetRandomPos();
    EXPECT_TRUE(circle.IsPosInShape(c));
    EXPECT_EQ(c.y, 0.0f);
    const glm::vec3 l = line.GetRandomPos();
    EXPECT_TRUE(line.IsPosInShape(l));
    EXPECT_LE(std::abs(l.z), 2.0f);
    const glm::vec3 r = rectangle.GetRandomPos();
    EXPECT_TRUE(rectangle.IsPosInShape(r));
    EXPECT_LE(std::abs(r.x), 2.0f);
    EXPECT_LE(std::abs(r.z), 1.0f);
  }
  struct Case {
    // A reference to the base type, so one table can hold all three shapes and each call reaches
    // the shape's own test.
    const Shape& shape;
    glm::vec3 pos;
    bool inside;
  };
  // Edges count as inside, unlike those of a group's forbidden zones. (1.5, 0, 1.5) is 2.12 from
  // the centre and so outside the circle, a line has no thickness, and a rectangle ignores height.
  const Case cases[] = {
      {circle, {2, 0, 0}, true},        {circle, {1.5f, 0, 1.5f}, false},
      {line, {0, 0, -2}, true},         {line, {0, 0, 2.1f}, false},
      {line, {0.1f, 0, 0}, false},      {rectangle, {2, 0, -1}, true},
      {rectangle, {2, 0, 1.1f}, false}, {rectangle, {0, 7, 0}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.shape.IsPosInShape(c.pos), c.inside)
        << "(" << c.pos.x << ", " << c.pos.y << ", " << c.pos.z << ")";
  }
}

}  // namespace
}  // namespace EnemyGroupers::Shapes
