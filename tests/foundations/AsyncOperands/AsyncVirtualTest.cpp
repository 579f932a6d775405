// The per-step routine that every animation shares, driven through Float because its values
// are plain numbers.
#include "foundations/AsyncOperands/AsyncVirtual.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/foundations/AsyncOperands/AnimationTestSupport.h"

namespace AsyncOperandsTest {
namespace {

using FloatAnimation = AnimationTest;

// Duration 1 with quarter-second frames gives four steps, at t = 0.25, 0.5, 0.75 and 1. With no
// effector passed, each value is 2 + 8 * Ease(t), so the default curve is the easing one and not a
// straight line.
TEST_F(FloatAnimation, WithoutEffectorEasesInAndOutFromTheFirstIncrementToTheExactTarget) {
  auto trace = std::make_shared<Trace>();
  const engine::RoutineHandle handle = AsyncVirtual::Float(2, 10, 1, RecordValues(trace));

  ASSERT_EQ(trace->values.size(), 1u) << "the first step runs inside the starting call";
  EXPECT_NEAR(trace->values[0], 2 + 8 * Ease(0.25f), 1e-5f);
  Frames(3);
  ASSERT_EQ(trace->values.size(), 4u);
  EXPECT_NEAR(trace->values[1], 2 + 8 * Ease(0.5f), 1e-5f);
  EXPECT_NEAR(trace->values[2], 2 + 8 * Ease(0.75f), 1e-5f);
  // Compared without a tolerance: the last step has to land on the target itself, not on a rounded
  // neighbour of it.
  EXPECT_EQ(trace->values[3], 10.0f);
  EXPECT_TRUE(handle.IsRunning()) << "it ends one frame after its last value";
  Frames(1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(trace->values.size(), 4u);
}

struct LoopCase {
  int32_t loop;
  int passes;
};

// The loop count is the number of passes, but 0 and negative counts other than -1 still give one
// pass. INT_MIN is there because arithmetic on the count, such as negating it or subtracting one,
// would overflow.
TEST_F(FloatAnimation, LoopCountGivesThatManyPassesThenCompletesOneFrameAfterTheLastValue) {
  const LoopCase cases[] = {{0, 1}, {1, 1}, {3, 3}, {-7, 1}, {INT_MIN, 1}};
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.loop);
    auto trace = std::make_shared<Trace>();
    // Two steps a pass: 0.5 then 1.
    AsyncVirtual::Float(
        0, 1, 0.5f, RecordValues(trace),
        Effector(LerpCurves::Lineer, c.loop, TimeSteps::Frame, RecordCompletion(trace)));
    // The first value is written in the call, so the other 2 * passes - 1 values and the
    // completion take 2 * passes frames. The three spare frames would expose an extra pass or a
    // second completion.
    Frames(2 * c.passes + 3);
    std::vector<float> expected;
    for (int pass = 0; pass < c.passes; ++pass) expected.insert(expected.end(), {0.5f, 1.0f});
    EXPECT_EQ(trace->values, expected);
    ASSERT_EQ(trace->completeFrames.size(), 1u);
    EXPECT_EQ(trace->completeFrames[0], trace->writeFrames.back() + 1);
  }
}

TEST_F(FloatAnimation, LoopMinusOneRepeatsForEverWithoutCompleting) {
  auto trace = std::make_shared<Trace>();
  const engine::RoutineHandle handle = AsyncVirtual::Float(
      0, 1, 0.5f, RecordValues(trace),
      Effector(LerpCurves::Lineer, -1, TimeSteps::Frame, RecordCompletion(trace)));
  // One value from the call and one from each of 60 frames make 61. They alternate 0.5 and 1, so
  // every second one, 30 in all, reaches the target.
  Frames(60);
  EXPECT_EQ(trace->values.size(), 61u);
  EXPECT_EQ(std::count(trace->values.begin(), trace->values.end(), 1.0f), 30);
  EXPECT_TRUE(trace->completeFrames.empty());
  EXPECT_TRUE(handle.IsRunning());
}

TEST_F(FloatAnimation, BackCurvesPassTheirEndsBeforeSettlingExactlyOnTheTarget) {
  struct {
    LerpCurves curves;
    bool overshootsTheTarget;
    // The value furthest outside 0 to 1: the highest one for OutBack, which runs past the target,
    // and the lowest for InBack, which first dips below the start.
    float extreme;
  } const cases[] = {{LerpCurves::OutBack, true, 1.0546f}, {LerpCurves::InBack, false, -0.0546f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.curves));
    auto trace = std::make_shared<Trace>();
    // 256 steps of 1/256: fine enough to catch the turning point, exact enough to end on 1.
    AsyncVirtual::Float(0, 1, 64, RecordValues(trace), Effector(c.curves));
    // The call writes the first value, so 255 frames bring the rest. The spare ones prove that
    // nothing is written after the 256th.
    Frames(260);
    ASSERT_EQ(trace->values.size(), 256u);
    const auto [low, high] = std::minmax_element(trace->values.begin(), trace->values.end());
    EXPECT_NEAR(c.overshootsTheTarget ? *high : *low, c.extreme, 2e-4f);
    EXPECT_EQ(trace->values.back(), 1.0f);
  }
}

TEST_F(FloatAnimation, EachClockAdvancesByItsOwnTimeOverTheDuration) {
  // At half speed a 0.25 s frame is 0.125 s of game time and a 0.01 s physics step.
  engine.clock().SetTimeScale(0.5f);
  // One frame has to pass at the new scale, because the first step runs inside the starting call
  // and takes the time of the frame it is in.
  Frames(1);
  struct {
    TimeSteps timeStep;
    float increment;
  } const cases[] = {{TimeSteps::Frame, 0.125f / 4},
                     {TimeSteps::EndOfFrame, 0.125f / 4},
                     {TimeSteps::FixedStep, 0.01f / 4},
                     {TimeSteps::UnscaledTime, 0.25f / 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.timeStep));
    auto trace = std::make_shared<Trace>();
    AsyncVirtual::Float(0, 1, 4, RecordValues(trace), Effector(LerpCurves::Lineer, 0, c.timeStep));
    Frames(5);
    // The number of values depends on the clock: Frame also writes inside the call, EndOfFrame
    // waits for the end of the frame, and physics steps are not tied to frames. So a minimum is
    // asked for, and the spacing of all values is checked instead.
    ASSERT_GE(trace->values.size(), 5u);
    for (size_t i = 0; i < trace->values.size(); ++i) {
      EXPECT_NEAR(trace->values[i], static_cast<float>(i + 1) * c.increment, 1e-6f) << i;
    }
    // A four-second animation is still running after five frames, so it is stopped before the next
    // clock gets its turn.
    AsyncVirtual::KillAllAsyncs();
  }
}

// Both cases write 0.25 in the call, before the scale drops to 0. The scaled one then holds that
// value for eight frames, while the unscaled one needs three of them to reach 1 and has ended by
// the time it is checked.
TEST_F(FloatAnimation, PausedGameFreezesScaledClocksButNotUnscaledTime) {
  struct {
    TimeSteps timeStep;
    float valueWhilePaused;
    bool runningWhilePaused;
  } const cases[] = {{TimeSteps::Frame, 0.25f, true}, {TimeSteps::UnscaledTime, 1.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.timeStep));
    engine.clock().SetTimeScale(1);
    auto trace = std::make_shared<Trace>();
    const engine::RoutineHandle handle = AsyncVirtual::Float(
        0, 1, 1, RecordValues(trace), Effector(LerpCurves::Lineer, 0, c.timeStep));
    engine.clock().SetTimeScale(0);
    Frames(8);
    EXPECT_EQ(trace->values.back(), c.valueWhilePaused);
    EXPECT_EQ(handle.IsRunning(), c.runningWhilePaused);
    engine.clock().SetTimeScale(1);
    // Exactly the three steps the paused animation still lacks: 0.5, 0.75 and 1.
    Frames(3);
    EXPECT_EQ(trace->values.back(), 1.0f) << "it resumes with the game";
  }
}

// At half speed, three frames are 0.75 s of real time but just 0.375 s of game time. A delay
// counted in game time would therefore still be waiting when the first value is expected.
TEST_F(FloatAnimation, DelayIsCountedInRealTimeBeforeTheFirstStep) {
  engine.clock().SetTimeScale(0.5f);
  Frames(1);
  auto trace = std::make_shared<Trace>();
  AsyncVirtual::Float(0, 1, 1, RecordValues(trace),
                      Effector(LerpCurves::Lineer, 0, TimeSteps::Frame, {}, 0.75f));
  EXPECT_TRUE(trace->values.empty());
  Frames(2);
  EXPECT_TRUE(trace->values.empty()) << "0.5 s of real time is not yet the delay";
  Frames(1);
  EXPECT_EQ(trace->values, std::vector<float>{0.125f}) << "the steps themselves stay scaled";
}

// Notes the animated value when the frame's late hooks run.
class LateObserver : public engine::Component {
 public:
  explicit LateObserver(std::shared_ptr<float> value) : value_(std::move(value)) {}
  std::vector<float> seen;

 protected:
  void OnLateFrame() override { seen.push_back(*value_); }

 private:
  // Shared with the animation's callback. Each case makes its own float, so an observer left over
  // from an earlier case goes on reading its own value and does not disturb the next one.
  std::shared_ptr<float> value_;
};

// The value starts at -1, which no step produces, so a reading of -1 means nothing has been
// written yet. In the frame after the call, Frame steps to 0.5 before the late hook looks, while
// the EndOfFrame step comes after it and is visible once the frame is over.
TEST_F(FloatAnimation, EndOfFrameWritesAfterTheLateFrameHooks) {
  struct {
    TimeSteps timeStep;
    float afterCall;
    float seenLate;
  } const cases[] = {{TimeSteps::Frame, 0.25f, 0.5f}, {TimeSteps::EndOfFrame, -1.0f, -1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.timeStep));
    auto value = std::make_shared<float>(-1.0f);
    auto& observer = engine::CreateObject("observer").AddComponent<LateObserver>(value);
    AsyncVirtual::Float(
        0, 1, 1, [value](float v) { *value = v; }, Effector(LerpCurves::Lineer, 0, c.timeStep));
    EXPECT_EQ(*value, c.afterCall);
    Frames(1);
    EXPECT_EQ(observer.seen, std::vector<float>{c.seenLate});
    EXPECT_GT(*value, 0.0f);
    AsyncVirtual::KillAllAsyncs();
  }
}

// The effector is changed after the first step, which was still linear and gave 0.25. The later
// values follow the new curve, they advance although the game is paused, and the new callback is
// the one that fires. The loop count of 5 has no effect, as it was taken at the start.
TEST_F(FloatAnimation, RunningAnimationRereadsCurveClockAndCallbackButNotLoop) {
  auto trace = std::make_shared<Trace>();
  auto replaced = std::make_shared<Trace>();
  auto effector = Effector(LerpCurves::Lineer, 0, TimeSteps::Frame, RecordCompletion(replaced));
  AsyncVirtual::Float(0, 1, 1, RecordValues(trace), effector);
  effector->lerpCurve = engine::Curve::ZeroToOne(0, 0);
  effector->timeStep = TimeSteps::UnscaledTime;
  effector->onComplete = RecordCompletion(trace);
  effector->loop = 5;
  engine.clock().SetTimeScale(0);
  // Three frames for the remaining values, one for the completion and two more in which a second
  // pass would show up.
  Frames(6);
  EXPECT_EQ(trace->values, (std::vector<float>{0.25f, Ease(0.5f), Ease(0.75f), 1.0f}));
  EXPECT_EQ(trace->completeFrames.size(), 1u);
  EXPECT_TRUE(replaced->completeFrames.empty());
}

// Without an action the steps are still timed, so a duration of 1 completes after four frames. A
// duration of zero or less finishes in a single step inside the call, writes the target and
// completes one frame later.
TEST_F(FloatAnimation, DegenerateInputsStillTimeAndCompleteTheAnimation) {
  struct {
    const char* name;
    bool withAction;
    float duration;
    size_t values;
    int framesToComplete;
  } const cases[] = {{"no action", false, 1, 0, 4},
                     {"zero duration", true, 0, 1, 1},
                     {"negative duration", true, -2, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto trace = std::make_shared<Trace>();
    const long long started = frame();
    AsyncVirtual::Float(3, 7, c.duration, c.withAction ? RecordValues(trace) : nullptr,
                        Effector(LerpCurves::Lineer, 0, TimeSteps::Frame, RecordCompletion(trace)));
    Frames(6);
    EXPECT_EQ(trace->values.size(), c.values);
    if (c.values > 0) {
      EXPECT_EQ(trace->values.back(), 7.0f);
    }
    EXPECT_EQ(trace->completeFrames, std::vector<long long>{started + c.framesToComplete});
  }
}

}  // namespace
}  // namespace AsyncOperandsTest
