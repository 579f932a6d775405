/*
 * Checks how coroutines started by a component are stepped, kept waiting and ended by the engine's
 * frames. StartRoutine runs the body up to its first wait, and later RunFrame calls resume what
 * has become due. The routines report through pointers into the test body or fixture, so those
 * variables must outlive them. Tests compare counters or the trace after whole frames, and read
 * LiveCount where leftover routines matter. A routine ends by returning, throwing, being stopped
 * or losing its active owner.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using engine::Routine;

class Host : public engine::Component {};

struct RoutineTest : ::testing::Test {
  // Declared first because members are initialised in order, and CreateObject below takes no
  // engine argument: it needs one to exist already.
  engine::Engine engine;
  engine::SceneObject& object = engine::CreateObject("host");
  Host& host = object.AddComponent<Host>();
  std::vector<std::string> trace;

  void Frame() { engine.RunFrame(1.0 / 60); }
};

Routine Steps(std::vector<std::string>* trace) {
  trace->push_back("first");
  co_await engine::NextFrame();
  trace->push_back("second");
  co_await engine::NextFrame();
  trace->push_back("third");
}

TEST_F(RoutineTest, FirstPartRunsInsideTheStartingCallThenOneStepPerFrame) {
  host.StartRoutine(Steps(&trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
  Frame();
  // One frame more than the two waits need, to show that a finished routine is not resumed.
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(host.RunningRoutineCount(), 0);
}

Routine WaitThenMark(engine::WaitSeconds wait, bool* done) {
  co_await wait;
  *done = true;
}

Routine WaitRealThenMark(engine::WaitRealSeconds wait, bool* done) {
  co_await wait;
  *done = true;
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
  bool scaledDone = false;
  bool realDone = false;
  engine.clock().SetTimeScale(0.5f);
  host.StartRoutine(WaitThenMark(engine::WaitSeconds{1.0f}, &scaledDone));
  host.StartRoutine(WaitRealThenMark(engine::WaitRealSeconds{1.0f}, &realDone));
  for (int i = 0; i < 61; ++i) Frame();  // just over one real second
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(scaledDone);
  for (int i = 0; i < 61; ++i) Frame();  // just over one scaled second
  EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, NothingScaledAdvancesAtTimeScaleZero) {
  bool done = false;
  host.StartRoutine(WaitThenMark(engine::WaitSeconds{0.1f}, &done));
  engine.clock().SetTimeScale(0);
  const double timeBefore = engine.clock().time();
  const double fixedBefore = engine.clock().fixedTime();
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_FALSE(done);
  EXPECT_EQ(engine.clock().time(), timeBefore);
  EXPECT_EQ(engine.clock().fixedTime(), fixedBefore);
  EXPECT_GT(engine.clock().unscaledTime(), 1.9);
  engine.clock().SetTimeScale(1);
  // Six frames come to 0.1 s only up to rounding; seven give about 0.117 s.
  for (int i = 0; i < 7; ++i) Frame();
  EXPECT_TRUE(done);
}

// The conditions capture the pointer, not the value, so each test reads the caller's flag as it is
// at that moment.
Routine CountUntil(int* counter, const bool* flag) {
  co_await engine::WaitUntil{[flag] { return *flag; }};
  ++*counter;
  co_await engine::WaitWhile{[flag] { return *flag; }};
  ++*counter;
}

TEST_F(RoutineTest, ConditionWaitsAreTestedOncePerFrame) {
  int counter = 0;
  bool flag = false;
  host.StartRoutine(CountUntil(&counter, &flag));
  Frame();
  EXPECT_EQ(counter, 0);
  flag = true;
  Frame();
  EXPECT_EQ(counter, 1);
  // The flag is still true, so the routine has moved on to WaitWhile and holds there.
  Frame();
  EXPECT_EQ(counter, 1);
  flag = false;
  Frame();
  EXPECT_EQ(counter, 2);
}

TEST_F(RoutineTest, AConditionAlreadyMetDoesNotSuspend) {
  int counter = 0;
  bool flag = true;
  host.StartRoutine(CountUntil(&counter, &flag));
  // WaitUntil passes inside StartRoutine; WaitWhile then finds the flag true and suspends, so the
  // count is 1 and not 2.
  EXPECT_EQ(counter, 1);
}

struct Watcher : engine::Component {
  std::vector<std::string>* trace = nullptr;
  void OnLateFrame() override { trace->push_back("late"); }
};

// The second wait is asked for during the end-of-frame phase itself and must not be met in it, or
// both marks would land in one frame.
Routine AtEndOfFrame(std::vector<std::string>* trace) {
  co_await engine::EndOfFrame();
  trace->push_back("end");
  co_await engine::EndOfFrame();
  trace->push_back("end again");
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheLateHooksOfTheSameFrame) {
  auto& watcher = object.AddComponent<Watcher>();
  watcher.trace = &trace;
  host.StartRoutine(AtEndOfFrame(&trace));
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"late", "end"}));
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"late", "end", "late", "end again"}));
}

// Counts before it waits: 1 after the start, then one more per frame, so n frames give n + 1.
Routine Forever(int* steps) {
  for (;;) {
    ++*steps;
    co_await engine::NextFrame();
  }
}

struct Guarded {
  int* destructions;
  ~Guarded() { ++*destructions; }
};

// The loop has no way out, so the guard's destructor can run only when the suspended coroutine is
// destroyed from outside.
Routine ForeverWithLocal(int* steps, int* destructions) {
  Guarded guard{destructions};
  for (;;) {
    ++*steps;
    co_await engine::NextFrame();
  }
}

TEST_F(RoutineTest, ARoutineEndsWithItsOwnerAndIsNeverResumedAfterwards) {
  struct Case {
    const char* name;
    void (*end)(engine::SceneObject&);
  };
  const Case cases[] = {
      {"deactivated", [](engine::SceneObject& o) { o.SetActive(false); }},
      {"destroyed", [](engine::SceneObject& o) { engine::Destroy(o); }},
      {"destroyed at once", [](engine::SceneObject& o) { engine::DestroyImmediate(o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& owner = engine::CreateObject("owner").AddComponent<Host>();
    int steps = 0;
    int destructions = 0;
    owner.StartRoutine(ForeverWithLocal(&steps, &destructions));
    Frame();
    c.end(owner.sceneObject());
    Frame();  // a destroyed-at-end-of-frame owner still runs this frame
    const int stepsAtEnd = steps;
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(steps, stepsAtEnd);
    EXPECT_EQ(destructions, 1) << "the frame's locals are destroyed exactly once";
    // The fixture's host starts nothing here, so a count above 0 would be the owner's leftover.
    EXPECT_EQ(engine.routines().LiveCount(), 0);
  }
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutinesRunning) {
  int steps = 0;
  host.StartRoutine(Forever(&steps));
  host.SetEnabled(false);
  Frame();
  Frame();
  EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, StoppingThroughTheHandleEndsOnlyThatRoutine) {
  int a = 0;
  int b = 0;
  engine::RoutineHandle first = host.StartRoutine(Forever(&a));
  host.StartRoutine(Forever(&b));
  EXPECT_TRUE(first.IsRunning());
  first.Stop();
  EXPECT_FALSE(first.IsRunning());
  Frame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  engine::RoutineHandle empty;
  empty.Stop();  // stopping an empty handle does nothing
  EXPECT_TRUE(empty.IsEmpty());
}

Routine DeactivateOwnObject(engine::SceneObject* self, int* after) {
  co_await engine::NextFrame();
  // The coroutine is running, so its state must not be freed here: the next line still reads the
  // after pointer stored in it.
  self->SetActive(false);
  ++*after;  // the current step finishes; nothing after the next suspension runs
  co_await engine::NextFrame();
  ++*after;
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  int after = 0;
  host.StartRoutine(DeactivateOwnObject(&object, &after));
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(engine.routines().LiveCount(), 0);
}

Routine Child(std::vector<std::string>* trace) {
  trace->push_back("child starts");
  co_await engine::NextFrame();
  trace->push_back("child ends");
}

Routine Parent(std::vector<std::string>* trace) {
  trace->push_back("parent starts");
  co_await Child(trace);
  trace->push_back("parent goes on");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAndContinuesWhenItEnds) {
  host.StartRoutine(Parent(&trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"parent starts", "child starts"}));
  // The child needs one frame; the spare ones leave open in which frame the parent goes on.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"parent starts", "child starts", "child ends",
                                             "parent goes on"}));
}

// Throws only after a wait, so the exception comes up inside RunFrame and not in StartRoutine.
Routine Throws() {
  co_await engine::NextFrame();
  throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithALogLine) {
  engine::ScopedLogCapture log;
  auto handle = host.StartRoutine(Throws());
  Frame();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_NE(log.Text().find("boom"), std::string::npos);
}

TEST_F(RoutineTest, AnInactiveOwnerStartsNothing) {
  object.SetActive(false);
  int steps = 0;
  // Forever(&steps) is called before StartRoutine can refuse, so 0 steps also shows that making a
  // routine runs none of its body.
  auto handle = host.StartRoutine(Forever(&steps));
  EXPECT_EQ(steps, 0);
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace

namespace {

engine::Routine WaitForGone(engine::Ref<engine::SceneObject> target, int* seen) {
  // The lambda owns a copy of the Ref and is itself copied into WaitUntil, so several copies live
  // in the coroutine and each must be released once.
  auto gone = [target] { return !target; };
  co_await engine::WaitUntil{gone};
  ++*seen;
}

TEST(RoutineConditionTest, AConditionHoldingAReferenceIsReleasedExactlyOnce) {
  engine::Engine engine;
  auto& host = engine::CreateObject("host").AddComponent<Host>();
  auto& target = engine::CreateObject("target");
  int seen = 0;
  host.StartRoutine(WaitForGone(engine::Ref<engine::SceneObject>(&target), &seen));
  engine.RunFrames(2);
  engine::Destroy(target);
  engine.RunFrames(3);  // under ASan a double release of the captured Ref fails here
  EXPECT_EQ(seen, 1);
}

}  // namespace
