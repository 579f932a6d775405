/*
 * Runs the transform animations on a real engine and compares the transform after a known number
 * of quarter-second frames. The first step happens inside the starting call, so a reading taken
 * straight after it already shows t = 0.25. The fixture supplies a child under a moved and scaled
 * parent, which makes a mix-up of world and local space visible. Later tests compare the shake
 * with a model that repeats its arithmetic, and end animations early by destroying the target or
 * killing the routine, where the completion callback must stay silent.
 */
#include "foundations/AsyncOperands/TransformExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "foundations/AsyncOperands/AsyncVirtual.h"
#include "foundations/AsyncOperands/CoroutineOwner.h"
#include "tests/foundations/AsyncOperands/AnimationTestSupport.h"

namespace AsyncOperandsTest {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A child under a moved, doubled parent, so world and local values differ.
class TransformAnimation : public AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    // In world space this is {10 + 2 * 1, 2 * 2, 2 * 3} = {12, 4, 6}, the start the world-space
    // cases count from.
    child.transform().SetLocalPosition({1, 2, 3});
  }

  // The order of these members matters: the child's initialiser uses the parent, and the target is
  // taken from the child. All three exist before SetUp places them.
  engine::SceneObject& parent = engine::CreateObject("parent");
  engine::SceneObject& child = engine::CreateObject("child", &parent.transform());
  engine::Transform& target = child.transform();
};

using Starter =
    std::function<engine::RoutineHandle(engine::Transform&, std::shared_ptr<AsyncEffector>)>;
using Reader = glm::vec3 (*)(const engine::Transform&);

glm::vec3 World(const engine::Transform& t) {
  return t.position();
}
glm::vec3 Local(const engine::Transform& t) {
  return t.localPosition();
}
glm::vec3 Scale(const engine::Transform& t) {
  return t.localScale();
}

// The single-axis cases also check that the other two coordinates stay put: AsyncMoveX to 20 must
// end at {20, 4, 6}. From x = 12, its first step gives 12 + 8 * 0.25 = 14.
TEST_F(TransformAnimation, EachMemberEasesItsOwnPropertyFromWhereItStartsToItsTarget) {
  struct {
    const char* name;
    Starter start;
    Reader read;
    glm::vec3 end;
  } const cases[] = {
      {"AsyncMove",
       [](auto& t, auto e) {
         return AsyncMove(t, {0, 0, 0}, 1, e);
       },
       World,
       {0, 0, 0}},
      {"AsyncLocalMove",
       [](auto& t, auto e) {
         return AsyncLocalMove(t, {0, 0, 0}, 1, e);
       },
       Local,
       {0, 0, 0}},
      {"AsyncMoveX", [](auto& t, auto e) { return AsyncMoveX(t, 20, 1, e); }, World, {20, 4, 6}},
      {"AsyncMoveY", [](auto& t, auto e) { return AsyncMoveY(t, -4, 1, e); }, World, {12, -4, 6}},
      {"AsyncMoveZ", [](auto& t, auto e) { return AsyncMoveZ(t, 0, 1, e); }, World, {12, 4, 0}},
      {"AsyncScale",
       [](auto& t, auto e) {
         return AsyncScale(t, {3, 1, 0}, 1, e);
       },
       Scale,
       {3, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The target is shared by the cases, so position and scale are put back before each one and
    // the start is read again from them.
    target.SetLocalPosition({1, 2, 3});
    target.SetLocalScale({1, 1, 1});
    const glm::vec3 from = c.read(target);
    c.start(target, Effector(LerpCurves::Lineer));
    ExpectNear(c.read(target), from + (c.end - from) * 0.25f);
    // Three frames bring the remaining steps and the fourth lets the routine end, so it cannot
    // write into the next case.
    Frames(4);
    ExpectNear(c.read(target), c.end);
  }
}

TEST_F(TransformAnimation, EveryPassOfALoopStartsAgainFromTheFirstStartValue) {
  target.SetPosition({0, 0, 0});
  AsyncMove(target, {1, 0, 0}, 0.5f, Effector(LerpCurves::Lineer, 3));
  std::vector<float> xs = {target.position().x};
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    xs.push_back(target.position().x);
  }
  const std::vector<float> expected = {0.5f, 1, 0.5f, 1, 0.5f, 1, 1};
  ASSERT_EQ(xs.size(), expected.size());
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-5f) << i;
}

TEST_F(TransformAnimation, StartValueIsTakenBeforeTheDelay) {
  target.SetPosition({0, 0, 0});
  AsyncMove(target, {4, 0, 0}, 1,
            Effector(LerpCurves::Lineer, 0, TimeSteps::Frame, {}, /*delay=*/0.5f));
  target.SetPosition({100, 0, 0});
  Frames(2);
  // The first step runs when the half second is over and goes from the remembered 0 to 4 * 0.25 =
  // 1. A start read after the delay would have given 100 - 96 * 0.25 = 76.
  ExpectNear(target.position(), {1, 0, 0});
}

TEST_F(TransformAnimation, RotateTurnsAboutOwnAxesByTheSumOfIncrementsIgnoringTheCurve) {
  // The angle reached in the 0.9 s case: four steps of 90 * 0.25 / 0.9 = 25 degrees each.
  const float hundred = glm::radians(100.0f);
  struct {
    glm::vec3 startAngles;
    glm::vec3 rotate;
    float duration;
    glm::vec3 forward;
  } const cases[] = {
      {{0, 0, 0}, {0, 90, 0}, 1, {1, 0, 0}},
      // Four steps of 0.25 / 0.9 end at t = 1.11: the last step's overshoot is kept.
      {{0, 0, 0}, {0, 90, 0}, 0.9f, {std::sin(hundred), 0, std::cos(hundred)}},
      // About its own x axis, which the start yaw has turned: it ends pointing down.
      {{0, 90, 0}, {90, 0, 0}, 1, {0, -1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duration);
    engine::SceneObject& object = engine::CreateObject("spinner");
    object.transform().SetEulerAngles(c.startAngles);
    // Each step adds its own share of the turn, so there is no final snap to the target. An
    // animation eased by the curve to an exact end would stop at 90 degrees in the 0.9 s case, not
    // at 100.
    AsyncRotate(object.transform(), c.rotate, c.duration, Effector(LerpCurves::OutBack));
    Frames(5);
    ExpectNear(object.transform().forward(), c.forward);
  }
}

// The shake step, recomputed with a generator seeded like the engine's.
struct ShakeModel {
  engine::RandomGenerator random;
  float sharpness;
  float intensity;

  // The time is read from the running engine, so this must be called in the same frame as the step
  // it is compared with. The phase is drawn before the amplitude, each in its own statement,
  // because C++ does not fix the order in which the operands of one expression are evaluated.
  float Offset(float strength) {
    const float time = static_cast<float>(engine::Time().time());
    const float phase = random.Value();
    const float amplitude = random.Value();
    return std::sin(time * sharpness + phase) * (amplitude + strength);
  }
  glm::vec3 Step(const glm::vec3& here, const glm::vec3& start, float t) {
    // Fades in a straight line: with an intensity of 2 it is 1.5 at t = 0.25 and 0 at t = 1, where
    // the random amplitude alone is left.
    const float strength = (1 - t) * intensity;
    glm::vec3 offset;
    // The axes are filled one by one in this order, since every call takes two numbers from the
    // generator and another order would hand them to the wrong axis.
    offset.x = Offset(strength);
    offset.y = Offset(strength);
    offset.z = Offset(strength);
    return here + (start + offset - here) * 0.5f;
  }
};

TEST_F(TransformAnimation, ShakeGoesHalfwayToTheStartPlusFadingOffsetsInItsOwnSpace) {
  for (bool isLocal : {false, true}) {
    SCOPED_TRACE(isLocal);
    const Reader read = isLocal ? Local : World;
    target.SetLocalPosition({1, 2, 3});
    // The engine's generator and the model's get the same seed again for each case, so both draw
    // the same sequence as long as nothing else draws in between.
    engine::Random::InitState(77);
    ShakeModel model{engine::RandomGenerator(77), 3, 2};
    const glm::vec3 start = read(target);
    glm::vec3 expected = start;

    AsyncShake(target, 1, model.sharpness, model.intensity, isLocal);
    // Steps at t = 0.25, 0.5, 0.75, 1; the last one fades to nothing but keeps its noise.
    for (float t = 0.25f; t <= 1.0f; t += 0.25f) {
      // The model steps before the frame is run, because the animation has already made its step
      // for the current frame, the first of them inside AsyncShake. The model continues from its
      // own last result, so an error in one step carries on into the following ones.
      expected = model.Step(expected, start, t);
      ExpectNear(read(target), expected);
      Frames(1);
    }
    Frames(2);
    ExpectNear(read(target), expected);  // left where the last step put it
  }
}

// Each step lands midway between the current place and the start plus an offset of at most one
// unit. From within one unit it therefore cannot leave that range, however many steps follow.
TEST_F(TransformAnimation, ShakeWithoutIntensityStillMovesWithinOneUnitPerAxis) {
  const glm::vec3 start = target.position();
  AsyncShake(target, 2, 5, 0);
  bool moved = false;
  // Nine readings for the eight steps of a two-second shake: one after each step and one more
  // after the end.
  for (int i = 0; i < 9; ++i) {
    const glm::vec3 offset = target.position() - start;
    moved = moved || glm::length(offset) > 1e-3f;
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(offset[axis]), 1.0f + 1e-5f);
    Frames(1);
  }
  // Keeps the test from passing on a target that simply stood still, which would satisfy the bound
  // as well.
  EXPECT_TRUE(moved);
}

// Destroys an object outright while the frame's late hooks run.
class LateDestroyer : public engine::Component {
 public:
  explicit LateDestroyer(engine::Ref<engine::SceneObject> victim) : victim_(victim) {}

 protected:
  void OnLateFrame() override {
    // The component stays in the scene and its hook runs again in later frames, when the victim is
    // already gone and the reference yields null.
    if (engine::SceneObject* victim = victim_.get()) engine::DestroyImmediate(*victim);
  }

 private:
  engine::Ref<engine::SceneObject> victim_;
};

// When the target goes away: before the animation is started, through the deferred Destroy, or at
// once between a frame's late hooks and its end-of-frame step.
enum class Destruction { BeforeStart, EndOfFrame, OutrightInLateFrame };

TEST_F(TransformAnimation, DestroyedTargetEndsTheAnimationWithoutOnComplete) {
  struct {
    const char* name;
    TimeSteps timeStep;
    Destruction destruction;
  } const cases[] = {
      {"destroyed at the end of a frame", TimeSteps::Frame, Destruction::EndOfFrame},
      {"destroyed outright before an end-of-frame step", TimeSteps::EndOfFrame,
       Destruction::OutrightInLateFrame},
      {"already destroyed when started", TimeSteps::Frame, Destruction::BeforeStart}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto trace = std::make_shared<Trace>();
    engine::SceneObject& object = engine::CreateObject("victim");
    if (c.destruction == Destruction::BeforeStart) engine::DestroyImmediate(object);
    const engine::RoutineHandle handle =
        AsyncMove(object.transform(), {5, 0, 0}, 2,
                  Effector(LerpCurves::Lineer, 0, c.timeStep, RecordCompletion(trace)));
    Frames(2);
    if (c.destruction == Destruction::OutrightInLateFrame) {
      engine::CreateObject("destroyer").AddComponent<LateDestroyer>(&object);
    } else if (c.destruction == Destruction::EndOfFrame) {
      engine::Destroy(object);
    }
    // The two-second animation needs eight steps, so by now it would have finished and reported
    // completion if the destruction had not stopped it.
    Frames(10);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(trace->completeFrames.empty());
    // The routine must also be gone from its owner, not merely idle there.
    EXPECT_EQ(CoroutineOwner::GetInstance().RunningRoutineCount(), 0);
  }
}

TEST_F(TransformAnimation, KilledAnimationStaysWhereItWasWithoutOnComplete) {
  struct {
    const char* name;
    std::function<void(const engine::Transform&, const engine::RoutineHandle&)> kill;
  } const cases[] = {
      {"KillAsync", [](auto& t, auto& h) { GenericExtensions::KillAsync(t, h); }},
      {"KillAllAsyncs", [](auto&, auto&) { AsyncVirtual::KillAllAsyncs(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto trace = std::make_shared<Trace>();
    target.SetPosition({0, 0, 0});
    const engine::RoutineHandle handle =
        AsyncMove(target, {1, 0, 0}, 1,
                  Effector(LerpCurves::Lineer, 0, TimeSteps::Frame, RecordCompletion(trace)));
    Frames(1);
    c.kill(target, handle);
    Frames(5);
    // Halfway is where the step in the call and one frame have brought it. The five frames since
    // the kill would have been enough to reach 1 and complete.
    ExpectNear(target.position(), {0.5f, 0, 0});
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(trace->completeFrames.empty());
  }
}

// An empty handle must not be taken to mean every routine: the scale animation started before both
// calls still reaches its target.
TEST_F(TransformAnimation, KillingAnEmptyHandleStopsNothing) {
  const engine::RoutineHandle running = AsyncScale(target, {2, 2, 2}, 1);
  GenericExtensions::KillAsync(child, engine::RoutineHandle());
  CoroutineOwner::KillOperand(engine::RoutineHandle());
  Frames(4);
  ExpectNear(target.localScale(), {2, 2, 2});
}

}  // namespace
}  // namespace AsyncOperandsTest
