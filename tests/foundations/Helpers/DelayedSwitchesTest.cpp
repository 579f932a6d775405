/*
 * Delayed switches are started on a scene object's active flag and a component's enabled flag,
 * then frames are run by hand to see when each flag changes. The wait lives in a routine of the
 * owner, so the owner's state matters as much as the target's. Game time is stopped in the first
 * two tests, which leaves only the unscaled frame time to end the wait.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "foundations/Helpers/BehaviourExtensions.h"
#include "foundations/Helpers/SceneObjectExtensions.h"

namespace {

namespace BehaviourExtensions = Tarn::Helpers::BehaviourExtensions;
namespace SceneObjectExtensions = Tarn::Helpers::SceneObjectExtensions;

class Host : public engine::Component {};
class Glow : public engine::Component {};

// Delayed switches of scene objects and of components share this fixture: both wait real
// seconds on a routine of the owner.
struct DelayedSwitchTest : ::testing::Test {
  engine::Engine engine;
  Host& owner = engine::CreateObject("owner").AddComponent<Host>();
  engine::SceneObject& target = engine::CreateObject("panel");
  Glow& glow = target.AddComponent<Glow>();

  // Steps whole frames of 1/60 s, so 0.4 s is 24 frames. The 1e-9 margin absorbs rounding in the
  // running sum, which could otherwise add a frame.
  void RunSeconds(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine.RunFrame(1.0 / 60);
  }
};

TEST_F(DelayedSwitchTest, SetActiveAppliesAfterRealSecondsEvenWhileTimeIsStopped) {
  engine.clock().SetTimeScale(0);
  SceneObjectExtensions::SetActive(&target, false, owner, 0.5f);
  // The two runs bracket the 0.5 s delay: 0.4 s is too early, 0.6 s in total is past it.
  RunSeconds(0.4);
  EXPECT_TRUE(target.activeSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(target.activeSelf());
}

TEST_F(DelayedSwitchTest, SetEnabledDelayedAppliesAfterRealSecondsEvenWhileTimeIsStopped) {
  engine.clock().SetTimeScale(0);
  BehaviourExtensions::SetEnabledDelayed(&glow, false, owner, 0.5f);
  RunSeconds(0.4);
  EXPECT_TRUE(glow.enabled());
  RunSeconds(0.2);
  EXPECT_FALSE(glow.enabled());
}

TEST_F(DelayedSwitchTest, ATargetDestroyedBeforeTheDelayIsLeftAlone) {
  engine::SceneObject& other = engine::CreateObject("other");
  Glow& otherGlow = other.AddComponent<Glow>();
  SceneObjectExtensions::SetActive(&target, false, owner, 0.2f);
  BehaviourExtensions::SetEnabledDelayed(&otherGlow, false, owner, 0.2f);
  engine::Destroy(target);
  engine::Destroy(other);
  RunSeconds(0.5);  // the targets are freed before the switches come due
  // Both routines must end although their targets are gone, and only the owner is left in the
  // world.
  EXPECT_EQ(owner.RunningRoutineCount(), 0);
  EXPECT_EQ(engine.world().ObjectCount(), 1u);
}

TEST_F(DelayedSwitchTest, NothingHappensWhenTheOwnerIsDeactivatedFirst) {
  SceneObjectExtensions::SetActive(&target, false, owner, 0.2f);
  owner.sceneObject().SetActive(false);
  RunSeconds(0.5);
  EXPECT_TRUE(target.activeSelf());
}

}  // namespace
