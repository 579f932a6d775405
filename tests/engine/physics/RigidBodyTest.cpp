/*
 * Drives rigid bodies through whole engine frames and compares their positions and velocities with
 * hand-computed values. The fixture gives each test a new engine; a test spawns bodies, changes
 * them through the body or its transform, and advances time with Steps. At normal time scale one
 * such frame holds one fixed step, so expected values can be counted in steps. The ground lies at
 * y = 0 without any test creating it, which is why a ball of radius 0.5 comes to rest at y = 0.5.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using engine::ForceMode;
using engine::RigidBody;

constexpr float kStep = 0.02f;  // one fixed step per frame of 1/50 s

struct RigidBodyTest : ::testing::Test {
  engine::Engine engine;

  // A ball of radius 0.5 at `position`.
  RigidBody& Ball(const glm::vec3& position, float mass = 1) {
    auto& object = engine::CreateObject("ball");
    object.transform().SetPosition(position);
    object.AddComponent<engine::SphereCollider>();
    auto& body = object.AddComponent<RigidBody>();
    body.SetMass(mass);
    return body;
  }
  // The frame time equals kStep, so at time scale 1 a count of 50 is one second of simulation.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(1.0 / 50);
  }
};

TEST_F(RigidBodyTest, ABodyFallsUnderGravityAndComesToRestOnTheGround) {
  RigidBody& ball = Ball({0, 5, 0});
  Steps(1);
  EXPECT_NEAR(ball.velocity().y, -9.81f * kStep, 1e-5f);
  // Velocity is updated before position, so the first step already moves the ball: 0.1962 m/s
  // times 0.02 s is about 0.0039 m. Moving by the old velocity would leave it at exactly 5.
  EXPECT_NEAR(ball.transform().position().y, 5 - 9.81f * kStep * kStep, 1e-5f);
  // Three seconds: the 4.5 m fall takes just under one, and the rest is time to settle.
  Steps(150);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(ball.velocity()), 0, 0.05f);
}

TEST_F(RigidBodyTest, ABodyWithoutAColliderStillLands) {
  auto& object = engine::CreateObject("bare");
  object.transform().SetPosition({0, 2, 0});
  object.AddComponent<RigidBody>();
  Steps(100);
  EXPECT_NEAR(object.transform().position().y, RigidBody::kBareBodyRadius, 0.02f);
}

TEST_F(RigidBodyTest, ForcesActOverTheNextStepAndImpulsesAtOnce) {
  struct Case {
    const char* name;
    ForceMode mode;
    float mass;
    glm::vec3 force;
    glm::vec3 velocityAtOnce;
    glm::vec3 velocityAfterAStep;
  };
  // A force changes velocity by force * step / mass, so 10 on mass 2 gives 10 * 0.02 / 2 = 0.1. An
  // impulse leaves out the step length: 10 / 2 = 5, visible before any step runs.
  const Case cases[] = {
      {"force", ForceMode::Force, 2, {10, 0, -4}, {0, 0, 0}, {0.1f, 0, -0.04f}},
      {"force on a light body", ForceMode::Force, 0.5f, {10, 0, 0}, {0, 0, 0}, {0.4f, 0, 0}},
      {"impulse", ForceMode::Impulse, 2, {10, 0, -4}, {5, 0, -2}, {5, 0, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RigidBody& ball = Ball({0, 10, 0}, c.mass);
    ball.SetUseGravity(false);
    ball.AddForce(c.force, c.mode);
    EXPECT_NEAR(glm::length(ball.velocity() - c.velocityAtOnce), 0, 1e-5f);
    Steps(1);
    EXPECT_NEAR(glm::length(ball.velocity() - c.velocityAfterAStep), 0, 1e-5f);
    Steps(1);  // a force is spent in its step
    EXPECT_NEAR(glm::length(ball.velocity() - c.velocityAfterAStep), 0, 1e-5f);
    // The cases share one engine and one spawn point, so a leftover ball would collide with the
    // next one.
    engine::DestroyImmediate(ball.sceneObject());
  }
}

TEST_F(RigidBodyTest, ForcesFollowTheFixedStepLengthOfTheClock) {
  RigidBody& ball = Ball({0, 10, 0});
  engine.clock().SetTimeScale(0.5f);  // steps of 0.01 s
  Steps(1);
  EXPECT_NEAR(ball.velocity().y, -9.81f * 0.01f, 1e-5f);
  engine.clock().SetTimeScale(0);
  const glm::vec3 stopped = ball.transform().position();
  // At time scale 0 no simulated time passes, so the pending force must not move the ball, and the
  // position can be compared exactly.
  ball.AddForce({100, 0, 0});
  Steps(10);
  EXPECT_EQ(ball.transform().position(), stopped);
}

TEST_F(RigidBodyTest, ATorqueSpinsTheBodyAboutItsAxis) {
  RigidBody& ball = Ball({0, 10, 0});
  ball.SetUseGravity(false);
  // Without drag the spin gained in one step carries on through the ten steps that follow.
  ball.SetAngularDrag(0);
  ball.AddTorque({0, 5, 0});
  Steps(1);
  const glm::vec3 spin = ball.angularVelocity();
  EXPECT_GT(spin.y, 0);
  EXPECT_NEAR(spin.x, 0, 1e-6f);
  EXPECT_NEAR(spin.z, 0, 1e-6f);
  Steps(10);
  // Turning about +y takes forward (+z) towards right (+x).
  EXPECT_GT(ball.transform().forward().x, 0.01f);
  ball.AddTorque({0, 0, 1000}, ForceMode::Impulse);
  Steps(1);
  // The impulse is far beyond the limit. The cap is checked on the length of the whole spin
  // vector, which still includes the earlier turn about y.
  EXPECT_NEAR(glm::length(ball.angularVelocity()), ball.maxAngularVelocity(), 1e-3f);
}

TEST_F(RigidBodyTest, DragSlowsTheBodyEachStep) {
  RigidBody& ball = Ball({0, 10, 0});
  ball.SetUseGravity(false);
  ball.SetDrag(2);
  ball.SetVelocity({10, 0, 0});
  Steps(1);
  // Drag divides the velocity by 1 + drag * step, here 10 / 1.04 = 9.615, where multiplying by 1 -
  // 0.04 would give 9.6. Dividing cannot turn the velocity around, however large the drag.
  EXPECT_NEAR(ball.velocity().x, 10 / (1 + 2 * kStep), 1e-4f);
}

TEST_F(RigidBodyTest, AKinematicBodyIgnoresGravityAndForcesAndFollowsItsTransform) {
  auto& platform = engine::CreateObject("platform");
  platform.transform().SetPosition({0, 2, 0});
  platform.AddComponent<engine::BoxCollider>().SetSize({4, 1, 4});  // top at y = 2.5
  auto& platformBody = platform.AddComponent<RigidBody>();
  platformBody.SetKinematic(true);
  platformBody.AddForce({0, 1000, 0});
  RigidBody& ball = Ball({0, 4, 0});
  Steps(100);
  EXPECT_NEAR(platform.transform().position().y, 2, 1e-6f);
  EXPECT_NEAR(ball.transform().position().y, 3, 0.03f);  // resting on the platform
  platform.transform().SetPosition({10, 2, 0});          // pulled away under the ball
  Steps(100);
  // The platform now spans x from 8 to 12, clear of the ball, so a ball that was resting has to
  // start falling again.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(platform.transform().position().x, 10, 1e-6f);
}

TEST_F(RigidBodyTest, SwitchingKinematicOffLetsTheBodyFall) {
  RigidBody& ball = Ball({0, 5, 0});
  ball.SetKinematic(true);
  Steps(10);
  EXPECT_NEAR(ball.transform().position().y, 5, 1e-6f);
  ball.SetKinematic(false);
  Steps(10);
  // Ten steps drop it by 9.81 * 0.02 * 0.02 * (1 + 2 + ... + 10) = 0.216, to about 4.784, just
  // under the bound.
  EXPECT_LT(ball.transform().position().y, 4.8f);
}

TEST_F(RigidBodyTest, MovingTheTransformMovesTheBodyAndKeepsItsVelocity) {
  RigidBody& ball = Ball({0, 10, 0});
  ball.SetUseGravity(false);
  ball.SetVelocity({1, 0, 0});
  Steps(1);
  ball.transform().SetPosition({-5, 20, 0});
  Steps(1);
  // The step starts from the new place, not from where the body was after the first step, and the
  // kept velocity adds 0.02.
  EXPECT_NEAR(ball.transform().position().x, -5 + 1 * kStep, 1e-5f);
  EXPECT_NEAR(ball.transform().position().y, 20, 1e-5f);
}

TEST_F(RigidBodyTest, ASwitchedOffBodyStaysStillAndKeepsItsVelocity) {
  RigidBody& ball = Ball({0, 10, 0});
  ball.SetUseGravity(false);
  ball.SetVelocity({2, 0, 0});
  ball.SetEnabled(false);
  Steps(5);
  EXPECT_EQ(ball.transform().position(), glm::vec3(0, 10, 0));
  EXPECT_EQ(ball.velocity(), glm::vec3(2, 0, 0));
  ball.sceneObject().SetActive(false);
  // Enabling the body is not enough while its object is inactive; it moves again once both are on.
  ball.SetEnabled(true);
  Steps(5);
  EXPECT_EQ(ball.transform().position(), glm::vec3(0, 10, 0));
  ball.sceneObject().SetActive(true);
  Steps(1);
  EXPECT_NEAR(ball.transform().position().x, 2 * kStep, 1e-5f);
  // Switching off and on in both ways must not leave the body registered twice.
  EXPECT_EQ(engine::Physics().bodyCount(), 1);
}

TEST_F(RigidBodyTest, BodiesLandOnOneAnother) {
  RigidBody& lower = Ball({0, 0.5f, 0});
  RigidBody& upper = Ball({0, 3, 0});
  Steps(150);
  EXPECT_NEAR(lower.transform().position().y, 0.5f, 0.03f);
  // One ball diameter above the lower centre, with a wider tolerance because two contacts add up.
  EXPECT_NEAR(upper.transform().position().y, 1.5f, 0.05f);
}

}  // namespace
