/*
 * Checks how the attack handler picks a target, times its punches, applies damage and pulses the
 * arms, by running frames and reading its public state. Most punch tests start the stage, place
 * targets and then call Watch, which turns the handler's flags and the target's recorded hits into
 * a timeline per punch. Tests that loop over cases load the scene again for each one, so timers,
 * the current hand and old targets do not carry over. Area attacks are called directly and return
 * their result at once, without frames in between.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/player/PlayerTestScene.h"

namespace PlayerTest {
namespace {

class PunchTest : public PlayerSceneTest {
 protected:
  struct Punch {
    bool right;
    double woundUpAt;  // the wind-up began (first frame seen)
    double stretchAt;  // the arm began to stretch
    // Stays -1 when the phase was not seen during the watch, so a test has to rule that out before
    // it subtracts times.
    double hitAt = -1;
    double returnedAt = -1;
  };

  // Runs frames and records each punch's phases as the frames see them.
  std::vector<Punch> Watch(double seconds, TestTarget* target = nullptr) {
    std::vector<Punch> punches;
    bool wasStarted = false, wasAttacking = false;
    // Hits the target had already taken are left out, so only new ones are matched to a punch.
    size_t hits = target ? target->damages.size() : 0;
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(kFrame);
      const bool started = attack().isAttackStarted, attacking = attack().isAttacking;
      // Phases are found by comparing the flags with those of the frame before. A new punch is
      // added first, so a stretch or hit seen in the same frame is credited to it and not to the
      // one before.
      if (started && !wasStarted) punches.push_back({attack().isRight == 1, now(), -1});
      if (attacking && !wasAttacking && !punches.empty()) punches.back().stretchAt = now();
      if (target && target->damages.size() > hits && !punches.empty()) {
        punches.back().hitAt = now();
        hits = target->damages.size();
      }
      if (!attacking && wasAttacking && !punches.empty()) punches.back().returnedAt = now();
      wasStarted = started;
      wasAttacking = attacking;
    }
    return punches;
  }
};

TEST_F(PunchTest, WithNobodyInReachTheArmsPunchTheAirAlternatingRightFirst) {
  StartStage();
  const std::vector<Punch> punches = Watch(2.6);
  ASSERT_GE(punches.size(), 4u);
  for (size_t i = 0; i < punches.size(); ++i) {
    EXPECT_EQ(punches[i].right, i % 2 == 0) << "punch " << i;
  }
  // attackSpeed 2: one punch every half second.
  for (size_t i = 1; i < punches.size(); ++i) {
    // Wind-up is compared with wind-up, so the length of the other phases does not matter. The
    // tolerance is a little over two frames.
    EXPECT_NEAR(punches[i].woundUpAt - punches[i - 1].woundUpAt, 0.5, 0.04);
  }
  EXPECT_FALSE(movement().lockTarget);
  const glm::vec3 dummy = attack().dummyTarget->transform().position();
  // The body stands at the origin facing +z and the attack range is 3, so the dummy must be at z =
  // 3.
  EXPECT_NEAR(dummy.z, 3.0f, 1e-4f) << "the air punch aims one range ahead";
}

TEST_F(PunchTest, NoPunchWhileTheStageIsNotActiveOrThePlayerCannotAttack) {
  // At two punches a second this is long enough for several, so an empty result means they were
  // held back and not merely late.
  EXPECT_TRUE(Watch(1.5).empty());
  StartStage();
  body().canAttack = false;
  EXPECT_TRUE(Watch(1.5).empty());
}

TEST_F(PunchTest, ATargetInReachIsPunchedOnceWithTheAttackDamageAndLocked) {
  StartStage();
  TestTarget& target = AddTarget({0.5f, 0.0f, 2.0f});
  // Only the increase is checked, so vibrations played earlier do not matter.
  const int impacts = engine::Haptics().PlayCount(engine::HapticPattern::SoftImpact);
  // Must hold one punch but not two. Wind-ups are half a second apart, so this works as long as
  // the first one begins more than a quarter of a second after the start.
  const std::vector<Punch> punches = Watch(0.75, &target);
  ASSERT_EQ(punches.size(), 1u);
  ASSERT_EQ(target.damages.size(), 1u);
  EXPECT_FLOAT_EQ(target.damages[0], 2.0f);
  EXPECT_EQ(engine::Haptics().PlayCount(engine::HapticPattern::SoftImpact), impacts + 1);
  EXPECT_TRUE(movement().lockTarget);
  EXPECT_EQ(movement().lookTarget.get(), &target.sceneObject());
}

TEST_F(PunchTest, ACandidateWhoseCentreLiesARangeOrMoreToTheSideIsNotChosen) {
  struct Case {
    float centreX;
    bool chosen;
  };
  // Big colliders (radius 2) reach into the 3-unit sphere from either side.
  for (const Case& c : {Case{3.0f, false}, Case{-3.5f, false}, Case{2.9f, true}}) {
    SCOPED_TRACE(c.centreX);
    // Builds the scene again with a new player and no targets. The stage has to be started again
    // afterwards, because that flag belongs to the rebuilt scene.
    engine.scenes().LoadNow(1);
    RunFrames(1);
    StartStage();
    // With radius 2, a centre at x = 3 still covers x from 1 to 5 and overlaps the reach of 3. The
    // refusal therefore comes from where the centre lies and not from the physics query.
    TestTarget& target = AddTarget({c.centreX, 0.0f, 0.0f}, 1, 2.0f);
    Watch(0.8, &target);
    EXPECT_EQ(target.damages.empty(), !c.chosen);
    EXPECT_EQ(movement().lockTarget, c.chosen);
  }
}

TEST_F(PunchTest, TheNearestCandidateIsChosenAndATieKeepsTheFirstInQueryOrder) {
  StartStage();
  TestTarget& far = AddTarget({0.0f, 0.0f, 2.5f}, 1);
  // The pair is mirrored in x, and 1.2 squared plus 1.6 squared is 4, so both are exactly 2 away
  // and nearer than the one at 2.5.
  TestTarget& tieA = AddTarget({1.2f, 0.0f, 1.6f}, 2);
  TestTarget& tieB = AddTarget({-1.2f, 0.0f, 1.6f}, 3);
  // The two at distance 2 in the order the physics query reports them.
  std::array<engine::Collider*, 8> found{};
  // The order of overlap results is not fixed by the test, so it is asked for with the player's
  // position and range, and the first of the tied pair found becomes the expected choice.
  const int count =
      engine::Physics().OverlapSphere({0, 0, 0}, 3.0f, found, GameLayers::kDamageableMask);
  TestTarget* first = nullptr;
  for (int i = 0; i < count && !first; ++i) {
    auto* candidate = found[static_cast<size_t>(i)]->GetComponentInParent<TestTarget>();
    if (candidate == &tieA || candidate == &tieB) first = candidate;
  }
  ASSERT_NE(first, nullptr);
  TestTarget& second = first == &tieA ? tieB : tieA;

  Watch(0.75);
  EXPECT_EQ(first->damages.size(), 1u);
  EXPECT_TRUE(second.damages.empty());
  EXPECT_TRUE(far.damages.empty());
}

TEST_F(PunchTest, WindUpStretchAndReturnScaleWithTheAttackSpeed) {
  for (float speed : {1.0f, 2.5f}) {
    SCOPED_TRACE(speed);
    engine.scenes().LoadNow(1);
    RunFrames(1);
    // Set before the stage starts, so the first punch already uses these values.
    attack().attackSpeed.Value = speed;
    attack().punchAnimDelay = 0.2f;
    StartStage();
    TestTarget& target = AddTarget({0.0f, 0.0f, 1.5f});
    const std::vector<Punch> punches = Watch(1.0 / speed + 0.9, &target);
    ASSERT_FALSE(punches.empty());
    const Punch& punch = punches[0];
    // An unseen phase would still be -1 and make the differences below meaningless, so the test
    // stops here in that case.
    ASSERT_GT(punch.hitAt, 0);
    ASSERT_GT(punch.returnedAt, 0);
    // Phases are seen at frame boundaries and the progress overshoots 1 by up to a frame's
    // step, so each phase may read a couple of frames long or short.
    const double slack = 2.5 * kFrame;
    // At speed 2.5 the wind-up takes 0.2 / 2.5 = 0.08 s, the stretch 1 / 20 = 0.05 s and the
    // return 1 / 10 = 0.1 s. At speed 1 they take 0.2, 0.125 and 0.25 s.
    EXPECT_NEAR(punch.stretchAt - punch.woundUpAt, 0.2 / speed, slack);
    EXPECT_NEAR(punch.hitAt - punch.stretchAt, 1.0 / (8.0 * speed), slack);
    EXPECT_NEAR(punch.returnedAt - punch.hitAt, 1.0 / (4.0 * speed), slack);
  }
}

TEST_F(PunchTest, TheStretchedArmReachesForTheTargetAndComesBack) {
  StartStage();
  TestTarget& target = AddTarget({0.0f, 0.0f, 2.5f});
  PlayerArm& arm = *attack().rightArm;
  float farthest = 0.0f;
  // Samples the last arm segment every frame until the hit lands, for at most one second.
  for (int i = 0; i < 60 && target.damages.empty(); ++i) {
    RunFrames(1);
    farthest = std::max(farthest, arm.armBones.back()->transform().position().z);
  }
  ASSERT_EQ(target.damages.size(), 1u);
  EXPECT_GT(farthest, 1.8f) << "the fist travelled most of the way to the target";
  // The hit comes about 0.11 s after the wind-up began, so this lands near 0.51 s: the return of
  // 0.125 s is over, and the next stretch, due near 0.55 s, has not begun.
  RunSeconds(0.4);
  EXPECT_FALSE(attack().isAttacking);
  EXPECT_LT(arm.armBones.back()->transform().position().z, 0.5f) << "back on the skeleton";
}

TEST_F(PunchTest, ARecycledOrDeadTargetIsAbandonedWithoutDamage) {
  enum class Change { None, Recycle, Die };
  for (Change change : {Change::None, Change::Recycle, Change::Die}) {
    SCOPED_TRACE(static_cast<int>(change));
    engine.scenes().LoadNow(1);
    RunFrames(1);
    StartStage();
    TestTarget& target = AddTarget({0.0f, 0.0f, 2.0f}, 7);
    // The change has to happen while the arm is on its way, after the target was chosen and before
    // the hit. The unchanged case shows that the same punch would otherwise land.
    ASSERT_TRUE(RunUntil([] { return attack().isAttacking; }));
    // The same object under a new id counts as a different target, so the punch meant for 7 must
    // not hurt 8.
    if (change == Change::Recycle) target.id = 8;
    if (change == Change::Die) target.dead = true;
    ASSERT_TRUE(RunUntil([] { return !attack().isAttacking; }));
    EXPECT_EQ(target.damages.size(), change == Change::None ? 1u : 0u);
    EXPECT_EQ(attack().isRight, 0) << "the hand changes after an abandoned punch too";
  }
}

TEST_F(PunchTest, AnUpgradePulseRunsDownTheArmAndLeavesItAsItWas) {
  PlayerArm& arm = *attack().rightArm;
  const glm::vec3 rest = arm.armBones.front()->transform().localScale();
  attack().UpgradeFists();
  float firstPeak = 0, lastPeak = 0;
  int firstPeakFrame = -1, lastPeakFrame = -1;
  // Two thirds of a second, which must be enough for the pulse to finish, since the segments are
  // compared with their resting scale right after the loop.
  for (int frame = 0; frame < 40; ++frame) {
    RunFrames(1);
    const float first = arm.armBones.front()->transform().localScale().x;
    const float last = arm.armBones.back()->transform().localScale().x;
    // The strict comparison keeps the first frame in which the peak was reached, so the two frame
    // numbers can be compared.
    if (first > firstPeak) firstPeak = first, firstPeakFrame = frame;
    if (last > lastPeak) lastPeak = last, lastPeakFrame = frame;
  }
  EXPECT_NEAR(firstPeak, 3.0f * rest.x, 1e-4f);
  EXPECT_GT(lastPeakFrame, firstPeakFrame) << "the pulse travels towards the fist";
  for (const auto& segment : arm.armBones) {
    // Compared exactly, so the original scale must be put back, not merely approached.
    EXPECT_EQ(segment->transform().localScale(), rest);
  }
}

TEST_F(PunchTest, APunchCutShortByDeactivationDoesNotStopTheNextOnes) {
  StartStage();
  TestTarget& target = AddTarget({0.0f, 0.0f, 2.0f});
  ASSERT_TRUE(RunUntil([] { return attack().isAttacking; }));
  // Switches the player off with a punch in flight. A later hit shows that the interrupted punch
  // did not leave the handler stuck in its attacking state.
  parts.body->SetActive(false);
  RunFrames(2);
  parts.body->SetActive(true);
  EXPECT_TRUE(RunUntil([&target] { return !target.damages.empty(); }));
}

// --- area damage ---

TEST_F(PunchTest, AreaAttacksHitEveryDamageableInsideWithTheirSideEffects) {
  StartStage();
  TestTarget& near = AddTarget({1.0f, 0.0f, 0.0f}, 1);
  TestTarget& alsoNear = AddTarget({0.0f, 0.0f, -1.0f}, 2);
  TestTarget& away = AddTarget({8.0f, 0.0f, 0.0f}, 3);
  TestTarget& dead = AddTarget({-1.0f, 0.0f, 0.0f}, 4);
  dead.dead = true;
  // The second number arrives as the duration of the stun or freeze. For the knockback the third
  // number is the force, so force 4 along +x is recorded as (4, 0, 0).
  const std::array<AttackSideEffect, 3> effects{{
      {0.0f, 1.5f, 0.0f, {}, AttackEffects::Stun},
      {0.0f, 0.0f, 4.0f, {1.0f, 0.0f, 0.0f}, AttackEffects::Knockback},
      {0.0f, 2.0f, 0.5f, {}, AttackEffects::Freeze},
  }};

  EXPECT_TRUE(attack().Attack(glm::vec3(0.0f), 2.0f, 5.0f, effects));
  for (TestTarget* hit : {&near, &alsoNear}) {
    EXPECT_EQ(hit->damages, std::vector<float>{5.0f});
    EXPECT_EQ(hit->stuns, std::vector<float>{1.5f});
    EXPECT_EQ(hit->freezes, std::vector<float>{2.0f});
    EXPECT_EQ(hit->knockbacks, std::vector<glm::vec3>{glm::vec3(4.0f, 0.0f, 0.0f)});
  }
  EXPECT_TRUE(away.damages.empty());
  EXPECT_TRUE(dead.damages.empty()) << "a dead target is skipped";

  // The capsule's axis runs from (7, 0, -1) to (9, 0, 1) and so passes through the target at (8,
  // 0, 0), while the two near targets stay outside.
  EXPECT_TRUE(attack().Attack({7.0f, 0.0f, -1.0f}, {9.0f, 0.0f, 1.0f}, 0.5f, 1.0f));
  EXPECT_EQ(away.damages.size(), 1u) << "capsule";
  EXPECT_TRUE(attack().Attack({8.0f, 0.0f, 0.0f}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), 1.0f));
  EXPECT_EQ(away.damages.size(), 2u) << "box";
  EXPECT_FALSE(attack().Attack({0.0f, 0.0f, 20.0f}, 1.0f, 1.0f)) << "nobody there";
}

TEST_F(PunchTest, AreaAttacksDoNothingWhileTheStageIsNotActive) {
  // Lies inside all three shapes below, so only the inactive stage can explain the missing hits.
  TestTarget& target = AddTarget({1.0f, 0.0f, 0.0f});
  EXPECT_FALSE(attack().Attack(glm::vec3(0.0f), 2.0f, 5.0f));
  EXPECT_FALSE(attack().Attack({0, 0, 0}, {2, 0, 0}, 1.0f, 5.0f));
  EXPECT_FALSE(attack().Attack({1, 0, 0}, glm::vec3(1.0f), glm::quat(1, 0, 0, 0), 5.0f));
  // Damage handed straight to a target has to respect the stage as well, not just the area
  // searches.
  attack().GiveDamage(target, 5.0f, {});
  EXPECT_TRUE(target.damages.empty());
}

TEST_F(PunchTest, PossibleTargetsFillAtMostTheGivenRoom) {
  // All four are within the radius of 5, so the result is limited by the size of the array and not
  // by distance.
  for (int i = 0; i < 4; ++i) AddTarget({static_cast<float>(i) * 0.5f, 0.0f, 0.0f}, i);
  std::array<IDamageable*, 3> room{};
  EXPECT_EQ(attack().GetPossibleTargets(glm::vec3(0.0f), 5.0f, room), 3);
  for (IDamageable* target : room) EXPECT_NE(target, nullptr);
  std::array<IDamageable*, 8> more{};
  EXPECT_EQ(attack().GetPossibleTargets(glm::vec3(0.0f), 5.0f, more), 4);
}

}  // namespace
}  // namespace PlayerTest
