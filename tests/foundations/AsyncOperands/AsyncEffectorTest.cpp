/*
 * Checks how an effector is set up, without playing any animation. Curves are sampled through
 * lerpCurve and compared with their polynomials, and the other constructor arguments are read back
 * from the public fields. Curve values outside the built-in set must make the constructor throw,
 * unless the caller supplies a curve.
 */
#include "foundations/AsyncOperands/AsyncEffector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace AsyncOperands {
namespace {

struct CurveCase {
  LerpCurves curves;
  float (*formula)(float);
};

// Each polynomial gives 0 at 0 and 1 at 1 (2.22 - 5.44 + 4.22 = 1), which matches the clamped
// values expected outside that range.
const CurveCase kCurveCases[] = {
    {LerpCurves::Lineer, [](float t) { return t; }},
    {LerpCurves::InSine, [](float t) { return t * t; }},
    {LerpCurves::OutSine, [](float t) { return 2 * t - t * t; }},
    {LerpCurves::InBack, [](float t) { return 2.22f * t * t * t - 1.22f * t * t; }},
    {LerpCurves::OutBack, [](float t) { return 2.22f * t * t * t - 5.44f * t * t + 4.22f * t; }},
};

TEST(AsyncEffector, BuiltInCurvesFollowTheirPolynomialsAndClampOutsideZeroToOne) {
  for (const CurveCase& c : kCurveCases) {
    const AsyncEffector effector(c.curves);
    SCOPED_TRACE(static_cast<int>(c.curves));
    // A sixteenth is exact in binary, so the steps add up without rounding and the loop does reach
    // 1.
    for (float t = 0; t <= 1.0f; t += 0.0625f) {
      EXPECT_NEAR(effector.lerpCurve.Evaluate(t), c.formula(t), 1e-5f) << "t = " << t;
    }
    EXPECT_EQ(effector.lerpCurve.Evaluate(-0.5f), 0.0f);
    EXPECT_EQ(effector.lerpCurve.Evaluate(1.5f), 1.0f);
  }
}

TEST(AsyncEffector, BackCurvesOvershootByAboutFiveHundredthsAtTheirTurningPoints) {
  // The slope 6.66t² - 2.44t is zero at t = 0.3664. OutBack is the same curve turned about its
  // middle, so its peak lies at 1 - 0.3664 and rises as far above 1.
  EXPECT_NEAR(AsyncEffector(LerpCurves::InBack).lerpCurve.Evaluate(0.3664f), -0.0546f, 1e-4f);
  EXPECT_NEAR(AsyncEffector(LerpCurves::OutBack).lerpCurve.Evaluate(0.6336f), 1.0546f, 1e-4f);
}

TEST(AsyncEffector, ParameterlessEffectorEasesInAndOutForOnePassOnScaledFrameTime) {
  const AsyncEffector effector;
  for (float t = 0; t <= 1.0f; t += 0.125f) {
    EXPECT_NEAR(effector.lerpCurve.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;
  }
  // At a quarter the easing gives 0.15625 where the straight line gives 0.25.
  EXPECT_NE(effector.lerpCurve.Evaluate(0.25f),
            AsyncEffector(LerpCurves::Lineer).lerpCurve.Evaluate(0.25f));
  EXPECT_EQ(effector.delay, 0.0f);
  EXPECT_EQ(effector.loop, 0);
  EXPECT_EQ(effector.timeStep, TimeSteps::Frame);
  EXPECT_FALSE(effector.onComplete);
}

TEST(AsyncEffector, ArgumentsAreStoredAndAnOwnCurveReplacesTheBuiltInOne) {
  int calls = 0;
  // Runs from 5 at time 0 to 7 at time 1, so the midpoint is 6, a value that the built-in curves
  // checked above do not reach.
  const engine::Curve own = engine::Curve::Linear(0, 5, 1, 7);
  // An own curve wins even over a curves value that would be refused on its own.
  const AsyncEffector effector(static_cast<LerpCurves>(9), 0.5f, 3, TimeSteps::UnscaledTime, own,
                               [&calls] { ++calls; });
  EXPECT_EQ(effector.delay, 0.5f);
  EXPECT_EQ(effector.loop, 3);
  EXPECT_EQ(effector.timeStep, TimeSteps::UnscaledTime);
  EXPECT_EQ(effector.lerpCurve.Evaluate(0.5f), 6.0f);
  ASSERT_TRUE(effector.onComplete);
  effector.onComplete();
  EXPECT_EQ(calls, 1);
}

TEST(AsyncEffector, CurvesOutsideTheBuiltInSetAreRefusedNamingCurves) {
  for (int value : {-1, 5, 7}) {
    try {
      AsyncEffector effector(static_cast<LerpCurves>(value));
      // Reached only if the constructor did not throw. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << value << " was accepted";
    } catch (const std::out_of_range& error) {
      EXPECT_NE(std::string(error.what()).find("curves"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace AsyncOperands
