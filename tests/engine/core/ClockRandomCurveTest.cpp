/*
 * Checks frame times, seeded random draws and keyed curves without a running Engine. Each test
 * builds its own objects, so none depends on another's state. The clock and random tests judge a
 * sequence of calls, the curve test single points worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Curve.h"
#include "engine/core/Random.h"

namespace {

TEST(ClockTest, FrameTimesScaleAndALongStallIsCapped) {
  engine::Clock clock;
  clock.SetTimeScale(0.5f);
  clock.BeginFrame(0.1);
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.1f);
  clock.BeginFrame(5.0);  // a breakpoint or a slow load
  // The 5 s frame counts as a third of a second, times the scale 0.5, about 0.167; unscaledTime
  // below still takes the whole stall, 0.1 + 5.0 = 5.1.
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.5f / 3.0f);
  EXPECT_NEAR(clock.unscaledTime(), 5.1, 1e-9);
  EXPECT_EQ(clock.frameCount(), 2);
}

TEST(RandomTest, DrawsKeepToTheirRanges) {
  engine::RandomGenerator random(7);
  bool sawTwo = false;
  for (int i = 0; i < 10000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const int r = random.Range(0, 3);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 3) << "the upper end of an integer range is excluded";
    // Without this, a generator that gave only 0 and 1 would pass the bounds above.
    sawTwo |= r == 2;
    ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-6f);
    ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(random.OnUnitSphere()), 1.0f, 1e-5f);
  }
  EXPECT_TRUE(sawTwo);
  EXPECT_EQ(random.Range(5, 5), 5) << "an empty range answers its lower bound";
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  engine::RandomGenerator a(42);
  engine::RandomGenerator b(42);
  engine::RandomGenerator c(43);
  std::vector<float> sa, sb, sc;
  for (int i = 0; i < 8; ++i) {
    sa.push_back(a.Value());
    sb.push_back(b.Value());
    sc.push_back(c.Value());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
}

TEST(CurveTest, HermiteSegmentsAndClampingOutsideTheKeys) {
  const engine::Curve easeInOut = engine::Curve::ZeroToOne(0, 0);
  const engine::Curve inBack = engine::Curve::ZeroToOne(0, 4.22f);
  // With both tangents 0 the segment is 3t^2 - 2t^3, so 0.25 gives 0.15625. An end tangent of 4.22
  // adds 4.22(t^3 - t^2), which leaves 2.22t^3 - 1.22t^2 and dips below zero, to about -0.055 at
  // 0.366.
  const struct {
    const engine::Curve* curve;
    float t;
    float expected;
  } cases[] = {
      {&easeInOut, -1.0f, 0.0f},
      {&easeInOut, 0.25f, 3 * 0.0625f - 2 * 0.015625f},
      {&easeInOut, 0.5f, 0.5f},
      {&easeInOut, 2.0f, 1.0f},
      {&inBack, 0.366f, 2.22f * 0.366f * 0.366f * 0.366f - 1.22f * 0.366f * 0.366f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << c.t;
  // Flat tangents put the middle of a segment at the mean of its keys: 15 between 10 and 20, 10
  // between 20 and 0.
  const engine::Curve stretched({{0, 10, 0, 0}, {2, 20, 0, 0}, {4, 0, 0, 0}});
  EXPECT_NEAR(stretched.Evaluate(1), 15, 1e-5f);
  EXPECT_NEAR(stretched.Evaluate(3), 10, 1e-5f);
  EXPECT_EQ(engine::Curve().Evaluate(0.5f), 0.0f);
  EXPECT_EQ(stretched.Evaluate(std::nanf("")), 10.0f) << "a NaN time reads the first key";
}

}  // namespace
