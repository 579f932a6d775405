/*
 * A rigid body's kinematic flag is switched after a delay that a routine of the owner waits out.
 * Frames are stepped by hand, with game time stopped in the first test, to show that the delay
 * counts real seconds. The other tests remove the body or deactivate the owner during the wait.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "foundations/Helpers/PhysicsBodyExtensions.h"

namespace {

namespace PhysicsBodyExtensions = Tarn::Helpers::PhysicsBodyExtensions;

class BodyOwner : public engine::Component {};

struct PhysicsBodyExtensionsTest : ::testing::Test {
  engine::Engine engine;
  BodyOwner& owner = engine::CreateObject("owner").AddComponent<BodyOwner>();
  engine::RigidBody& body = engine::CreateObject("piece").AddComponent<engine::RigidBody>();

  // The small margin keeps rounding in the sum from adding a frame, so 0.2 s is 12 frames.
  void RunSeconds(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine.RunFrame(1.0 / 60);
  }
};

TEST_F(PhysicsBodyExtensionsTest, SetKinematicAppliesAfterRealSecondsEvenWhileTimeIsStopped) {
  engine.clock().SetTimeScale(0);
  PhysicsBodyExtensions::SetKinematic(&body, true, owner, 0.5f);
  RunSeconds(0.4);
  EXPECT_FALSE(body.isKinematic());
  RunSeconds(0.2);
  EXPECT_TRUE(body.isKinematic());
  // A second switch on the same body, now in the other direction, works once the first has
  // finished.
  PhysicsBodyExtensions::SetKinematic(&body, false, owner, 0.1f);
  RunSeconds(0.2);
  EXPECT_FALSE(body.isKinematic());
}

TEST_F(PhysicsBodyExtensionsTest, ABodyDestroyedBeforeTheDelayIsLeftAlone) {
  PhysicsBodyExtensions::SetKinematic(&body, true, owner, 0.2f);
  engine::Destroy(body.sceneObject());
  RunSeconds(0.5);  // the body is freed before the switch comes due
  // The routine has to end without its body, and neither the world nor the physics side may still
  // count the piece.
  EXPECT_EQ(owner.RunningRoutineCount(), 0);
  EXPECT_EQ(engine.world().ObjectCount(), 1u);
  EXPECT_EQ(engine::Physics().bodyCount(), 0);
}

TEST_F(PhysicsBodyExtensionsTest, NothingHappensWhenTheOwnerIsDeactivatedFirst) {
  PhysicsBodyExtensions::SetKinematic(&body, true, owner, 0.2f);
  owner.sceneObject().SetActive(false);
  RunSeconds(0.5);
  EXPECT_FALSE(body.isKinematic());
}

}  // namespace
