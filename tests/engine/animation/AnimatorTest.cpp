/*
 * Exercises the animator component inside a running engine: stored parameters, one-shot triggers,
 * the moment in a frame when the rig is posed, and how posing thins out away from the middle of
 * the view. The fixture owns an engine and one object with an animator and a recording rig. A test
 * changes state, runs frames of 1/60 s and reads back the time steps the rig received. The rig and
 * the hook component append to one shared trace, which shows the order of phases within a frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/AnimationService.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// Shared by the rig and the hook component, because their order relative to each other is what
// gets checked. It outlives a single test, so the fixture empties it each time.
std::vector<std::string> phaseTrace;

// Records each pose; consumes "punch" the way a content rig reacts to a trigger.
struct RecordingRig : engine::AnimationRig {
  std::vector<float> deltas;
  int punches = 0;
  void Pose(engine::Animator& animator, float deltaTime) override {
    deltas.push_back(deltaTime);
    phaseTrace.push_back("pose");
    // Consuming reads and clears in one step, so a trigger set once is counted once however many
    // poses follow.
    if (animator.ConsumeTrigger("punch")) ++punches;
  }
};

struct FailingRig : engine::AnimationRig {
  void Pose(engine::Animator&, float) override { throw std::runtime_error("bone missing"); }
};

// Set animator before a frame runs with punchThisFrame on, since OnFrame then dereferences it;
// otherwise it may stay null.
struct HookRecorder : engine::Component {
  engine::Animator* animator = nullptr;
  bool punchThisFrame = false;
  void OnFrame() override {
    phaseTrace.push_back("frame");
    if (punchThisFrame) animator->SetTrigger("punch");
  }
  void OnLateFrame() override { phaseTrace.push_back("late"); }
};

struct AnimatorTest : ::testing::Test {
  // Must stay the first member: the objects below are created through free functions that take no
  // engine, and members are initialised in declaration order.
  engine::Engine engine;
  engine::SceneObject& body = engine::CreateObject("body");
  engine::Animator& animator = body.AddComponent<engine::Animator>();
  RecordingRig& rig = animator.EmplaceRig<RecordingRig>();

  AnimatorTest() { phaseTrace.clear(); }
  void Frame() { engine.RunFrame(1.0 / 60); }
};

TEST_F(AnimatorTest, ParametersAnswerWhatWasLastSetAndDefaultsWhenNeverSet) {
  EXPECT_FALSE(animator.GetBool("run"));
  EXPECT_EQ(animator.GetFloat("speed"), 0.0f);
  EXPECT_FALSE(animator.IsTriggerSet("punch"));

  animator.SetBool("run", true);
  animator.SetFloat("speed", 2.5f);
  animator.SetFloat("speed", 0.75f);
  EXPECT_TRUE(animator.GetBool("run"));
  EXPECT_EQ(animator.GetFloat("speed"), 0.75f);
  animator.SetBool("run", false);
  EXPECT_FALSE(animator.GetBool("run"));
  EXPECT_FALSE(animator.GetBool("speed")) << "a float is not a bool of the same name";
}

TEST_F(AnimatorTest, ATriggerIsConsumedOnceAndCanBeReset) {
  animator.SetTrigger("punch");
  EXPECT_TRUE(animator.IsTriggerSet("punch"));
  EXPECT_TRUE(animator.ConsumeTrigger("punch"));
  EXPECT_FALSE(animator.ConsumeTrigger("punch"));

  animator.SetTrigger("punch");
  animator.ResetTrigger("punch");
  EXPECT_FALSE(animator.ConsumeTrigger("punch"));
  // Resetting a trigger nobody set has to be harmless and must not leave it set.
  animator.ResetTrigger("never-set");
  EXPECT_FALSE(animator.IsTriggerSet("never-set"));
}

TEST_F(AnimatorTest, TheRigIsPosedOncePerFrameBetweenTheFrameAndLateFrameHooks) {
  // This object is created after the animator's, yet its frame hook is expected first: the order
  // comes from the phases, not from creation.
  auto& hooks = engine::CreateObject("hooks").AddComponent<HookRecorder>();
  hooks.animator = &animator;
  hooks.punchThisFrame = true;
  Frame();
  EXPECT_EQ(phaseTrace, (std::vector<std::string>{"frame", "pose", "late"}));
  EXPECT_EQ(rig.punches, 1) << "a trigger set in a frame hook reaches the rig the same frame";
  hooks.punchThisFrame = false;
  // Two more frames without a new trigger bring the poses to 3 while the punches stay at 1.
  Frame();
  Frame();
  EXPECT_EQ(rig.deltas.size(), 3u);
  EXPECT_EQ(rig.punches, 1);
}

TEST_F(AnimatorTest, TheRigIsGivenTheFrameTimeScaledByTimeScaleAndSpeed) {
  struct Case {
    float timeScale;
    float speed;
  };
  // The factors multiply: time scale 0.5 and speed 1.5 give 1/60 * 0.75 = 0.0125 s. With either
  // factor at 0 the rig is still posed once, with a step of 0.
  for (const Case& c : {Case{1, 1}, Case{1, 2}, Case{0.5f, 1.5f}, Case{1, 0}, Case{0, 1}}) {
    engine.clock().SetTimeScale(c.timeScale);
    animator.speed = c.speed;
    rig.deltas.clear();
    Frame();
    ASSERT_EQ(rig.deltas.size(), 1u);
    EXPECT_FLOAT_EQ(rig.deltas[0], 1.0f / 60 * c.timeScale * c.speed)
        << "time scale " << c.timeScale << ", speed " << c.speed;
  }
}

TEST_F(AnimatorTest, ADisabledOrInactiveAnimatorPosesNothingUntilItIsBack) {
  animator.SetEnabled(false);
  Frame();
  EXPECT_TRUE(rig.deltas.empty());
  animator.SetEnabled(true);
  body.SetActive(false);
  Frame();
  EXPECT_TRUE(rig.deltas.empty());
  body.SetActive(true);
  Frame();
  // One pose, not three: the two frames missed while disabled and while inactive are not made up.
  EXPECT_EQ(rig.deltas.size(), 1u);
}

TEST_F(AnimatorTest, ADestroyedAnimatorLeavesTheServiceAndAFailingRigSparesTheOthers) {
  auto& failing = engine::CreateObject("failing").AddComponent<engine::Animator>();
  failing.EmplaceRig<FailingRig>();
  auto& later = engine::CreateObject("later").AddComponent<engine::Animator>();
  auto& laterRig = later.EmplaceRig<RecordingRig>();
  auto& doomed = engine::CreateObject("doomed").AddComponent<engine::Animator>();
  doomed.EmplaceRig<RecordingRig>();
  engine::DestroyImmediate(doomed.sceneObject());
  // Four animators were made, counting the fixture's, and one was destroyed. No frame has run
  // since, so the service must drop it at once.
  EXPECT_EQ(engine::Animation().animatorCount(), 3u);

  engine::ScopedLogCapture log;
  Frame();
  EXPECT_EQ(laterRig.deltas.size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_NE(log.Text().find("failing: animation rig failed: bone missing"), std::string::npos);
}

TEST_F(AnimatorTest, OffScreenACrowdRigIsPosedEveryIntervalWithTheTimeGatheredSince) {
  // The camera looks along +z from 10 m back: the origin is in view, x = 100 is far outside.
  engine::CreateObject("camera").AddComponent<engine::Camera>().transform().SetPosition(
      {0.0f, 0.0f, -10.0f});
  animator.offscreenInterval = 4;
  body.transform().SetPosition({100.0f, 0.0f, 0.0f});
  constexpr int kFrames = 40;
  for (int i = 0; i < kFrames; ++i) Frame();
  // 40 frames at interval 4 make 10 poses; the room up to 13 allows for an early first pose and a
  // shortened first rest.
  ASSERT_LT(rig.deltas.size(), 14u) << "off screen it is posed about every 4th frame";
  ASSERT_GE(rig.deltas.size(), 10u);
  float posed = 0.0f;
  for (size_t i = 0; i < rig.deltas.size(); ++i) {
    // The first pose and the first rest (its share of the interval) may be shorter.
    if (i >= 2) {
      EXPECT_NEAR(rig.deltas[i], 4.0f / 60, 1e-6f) << "pose " << i;
    }
    posed += rig.deltas[i];
  }
  // The steps should add up to 40/60 = 0.667 s, less at most one interval that is still being
  // gathered.
  EXPECT_NEAR(posed, kFrames / 60.0f, 4.0f / 60) << "no time is lost, only late";

  body.transform().SetPosition({0.0f, 0.0f, 0.0f});
  // Four frames let a rest begun off screen run out, so the five counted next are free of it.
  for (int i = 0; i < 4; ++i) Frame();
  rig.deltas.clear();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(rig.deltas, std::vector<float>(5, 1.0f / 60)) << "back in view: every frame";

  body.transform().SetPosition({100.0f, 0.0f, 0.0f});
  // Stops partway through an interval of 4, so the animator is destroyed while its next pose is
  // still pending. The 8 frames run afterwards go well past the moment it would have been due.
  for (int i = 0; i < 2; ++i) Frame();
  engine::DestroyImmediate(body);
  EXPECT_EQ(engine::Animation().animatorCount(), 0u) << "a resting animator leaves when destroyed";
  for (int i = 0; i < 8; ++i) Frame();

  auto& always = engine::CreateObject("always").AddComponent<engine::Animator>();
  auto& alwaysRig = always.EmplaceRig<RecordingRig>();
  always.transform().SetPosition({100.0f, 0.0f, 0.0f});
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(alwaysRig.deltas.size(), 5u) << "a rig left at interval 1 always poses";
}

TEST_F(AnimatorTest, ACrowdRigIsPosedEveryFrameInTheMiddleOfTheViewLessOftenTowardsItsEdgeAndOff) {
  // The camera looks along +z from 10 m back; at z = 0 its view reaches 5.8 m up and down.
  engine::CreateObject("camera").AddComponent<engine::Camera>().transform().SetPosition(
      {0.0f, 0.0f, -10.0f});
  animator.offscreenInterval = 8;
  animator.edgeInterval = 2;
  struct Case {
    glm::vec3 position;
    int interval;
    const char* where;
  };
  // The positions alternate between near and far, so each case starts with a rest of another
  // length behind it.
  for (const Case& c :
       {Case{{0.0f, 0.0f, 0.0f}, 1, "middle"}, Case{{0.0f, 4.5f, 0.0f}, 2, "edge"},
        Case{{100.0f, 0.0f, 0.0f}, 8, "off screen"}, Case{{0.0f, -4.5f, 0.0f}, 2, "edge again"},
        Case{{0.5f, 1.0f, 0.0f}, 1, "middle again"}}) {
    body.transform().SetPosition(c.position);
    // 16 frames are twice the longest interval, 8.
    for (int i = 0; i < 16; ++i) Frame();  // the rest begun elsewhere runs out
    rig.deltas.clear();
    // 24 divides evenly by 1, 2 and 8, giving exactly 24, 12 and 3 poses wherever in its interval
    // the rig happens to be.
    for (int i = 0; i < 24; ++i) Frame();
    EXPECT_EQ(rig.deltas.size(), static_cast<size_t>(24 / c.interval)) << c.where;
    for (float delta : rig.deltas) {
      EXPECT_NEAR(delta, static_cast<float>(c.interval) / 60, 1e-6f) << c.where << ": no time lost";
    }
  }
}

}  // namespace
