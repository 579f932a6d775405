/*
 * Exercises the rigs that steer the camera, and the noise that shakes it. Tests never move the
 * camera directly: they change the target, the offset or a rig's priority, run a frame and read
 * the camera's transform afterwards. The noise is checked both through a rig in a whole engine and
 * alone, by advancing it step by step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"

namespace {

// A camera, a player to follow and a rig over it, the way the stage sets them up.
struct CameraRigTest : ::testing::Test {
  engine::Engine engine;
  engine::Camera& camera = engine::CreateObject("camera").AddComponent<engine::Camera>();
  engine::SceneObject& player = engine::CreateObject("player");
  // Comes after player because MakeRig stores its address as the follow target.
  engine::CameraRig& rig = MakeRig("rig");

  engine::CameraRig& MakeRig(const char* name) {
    auto& made = engine::CreateObject(name).AddComponent<engine::CameraRig>();
    made.followTarget = &player;
    made.followOffset = {0, 15, -10};
    made.transform().SetEulerAngles({55, 0, 0});
    return made;
  }
  void Frame() { engine.RunFrame(1.0 / 60); }
};

// The camera path of a shaking rig over a still target, in a fresh engine.
std::vector<glm::vec3> ShakePath(uint32_t seed, float amplitudeGain, float frequencyGain) {
  engine::Engine engine;
  auto& camera = engine::CreateObject("camera").AddComponent<engine::Camera>();
  auto& rig = engine::CreateObject("rig").AddComponent<engine::CameraRig>();
  // Seeded before the first frame, so that every recorded step depends on the seed.
  rig.noise.Reseed(seed);
  rig.noise.amplitudeGain = amplitudeGain;
  rig.noise.frequencyGain = frequencyGain;
  std::vector<glm::vec3> path;
  for (int i = 0; i < 30; ++i) {
    engine.RunFrame(1.0 / 60);
    path.push_back(camera.transform().position());
    path.push_back(camera.transform().eulerAngles());
  }
  return path;
}

TEST_F(CameraRigTest, TheCameraFollowsTheTargetWithTheOffsetAndTheRigsAim) {
  rig.fieldOfView = 45;
  player.transform().SetPosition({3, 0, 4});
  Frame();
  // The offset is added along the world axes, not turned by the rig's 55 degree tilt: (3, 0, 4) +
  // (0, 15, -10) = (3, 15, -6).
  EXPECT_EQ(camera.transform().position(), glm::vec3(3, 15, -6));
  // A dot product of 1 between unit vectors means the same direction, however the rotations
  // themselves are expressed.
  EXPECT_NEAR(glm::dot(camera.transform().forward(), rig.transform().forward()), 1.0f, 1e-6f);
  EXPECT_EQ(camera.fieldOfView, 45);

  player.transform().Translate({-1, 0, 2}, engine::Space::World);
  rig.followOffset = {0, 20, -12};
  Frame();
  EXPECT_EQ(camera.transform().position(), glm::vec3(2, 20, -6));
}

TEST_F(CameraRigTest, ALookAtTargetTurnsTheRigAndADestroyedTargetLeavesItInPlace) {
  auto& boss = engine::CreateObject("boss");
  boss.transform().SetPosition({0, 0, 10});
  rig.lookAtTarget = &boss;
  Frame();
  const glm::vec3 toBoss = glm::normalize(glm::vec3(0, 0, 10) - camera.transform().position());
  EXPECT_NEAR(glm::dot(camera.transform().forward(), toBoss), 1.0f, 1e-5f);

  // The rig was set to follow this object; afterwards it has to stay at the last place it followed
  // to.
  engine::DestroyImmediate(player);
  Frame();
  EXPECT_EQ(camera.transform().position(), glm::vec3(0, 15, -10));
}

TEST_F(CameraRigTest, TheHighestPriorityRigDrivesTheCamera) {
  auto& closeUp = MakeRig("close-up");
  closeUp.followOffset = {0, 2, -3};
  closeUp.priority = rig.priority - 1;
  Frame();
  EXPECT_TRUE(rig.isLive());
  EXPECT_EQ(camera.transform().position(), glm::vec3(0, 15, -10));
  closeUp.priority = rig.priority + 1;
  Frame();
  EXPECT_TRUE(closeUp.isLive());
  EXPECT_EQ(camera.transform().position(), glm::vec3(0, 2, -3));
  // The close-up still has the higher priority, but a disabled rig does not compete, so the first
  // one takes over again.
  closeUp.SetEnabled(false);
  Frame();
  EXPECT_EQ(camera.transform().position(), glm::vec3(0, 15, -10));
}

TEST_F(CameraRigTest, AStillRigOverAStillTargetMovesNoTransform) {
  rig.lookAtTarget = &player;
  Frame();
  // Read after one frame, since that frame still has to put the rig and camera in place. From then
  // on no transform may change.
  const uint64_t epoch = engine::Transform::ChangeEpoch();
  Frame();
  Frame();
  EXPECT_EQ(engine::Transform::ChangeEpoch(), epoch) << "the physics would re-sync every frame";
}

TEST(CameraNoiseTest, TheShakeIsTheSameForASeedAndDiffersForAnother) {
  const auto first = ShakePath(11, 2, 3);
  EXPECT_EQ(first, ShakePath(11, 2, 3));
  EXPECT_NE(first, ShakePath(12, 2, 3));
  EXPECT_NE(first, ShakePath(11, 2, 1)) << "the frequency gain changes the pace";
  EXPECT_NE(first[0], first[2]) << "the camera moves from frame to frame";
}

TEST(CameraNoiseTest, AmplitudeGainZeroKeepsTheCameraStill) {
  for (const glm::vec3& value : ShakePath(11, 0, 3)) EXPECT_EQ(value, glm::vec3(0));
}

TEST(CameraNoiseTest, TheShakeStaysWithinTheProfileTimesTheGain) {
  engine::CameraNoise noise(3);
  noise.amplitudeGain = 2;
  noise.frequencyGain = 5;
  // The largest swing seen on each axis over 600 steps, which is ten seconds.
  glm::vec3 largest(0);
  for (int i = 0; i < 600; ++i) {
    noise.Advance(1.0f / 60);
    largest = glm::max(largest, glm::abs(noise.PositionOffset()));
    const glm::vec3 rotation = noise.RotationOffset();
    EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(rotation), noise.rotationAmplitude * 2.0f)));
  }
  EXPECT_TRUE(glm::all(glm::lessThanEqual(largest, noise.positionAmplitude * 2.0f)));
  // At gain 2 the limit is twice the profile's amplitude; reaching more than one amplitude proves
  // that over half of that range is used.
  EXPECT_TRUE(glm::all(glm::greaterThan(largest, noise.positionAmplitude * 1.0f)))
      << "over ten seconds it swings through most of its range";

  // Zero frequency stops the noise where it is instead of returning it to the centre, unlike a
  // zero amplitude, which removes the offset.
  noise.frequencyGain = 0;
  const glm::vec3 frozen = noise.PositionOffset();
  noise.Advance(1.0f);
  EXPECT_EQ(noise.PositionOffset(), frozen);
}

}  // namespace
