/*
 * Checks how the camera handler drives a virtual camera rig: shake noise, field of view and follow
 * offset. The fixture builds the rig before the handler, which is given a pointer to it, and the
 * tests call the handler, run frames of fixed length and read the values back from the rig. Time
 * moves only through those frames, so each expectation follows from adding up their lengths.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"
#include "stage/CameraHandler.h"

namespace {

struct CameraHandlerTest : ::testing::Test {
  engine::Engine engine;
  // The order of these members matters: creating objects needs the engine, and MakeHandler takes
  // the address of the rig.
  engine::CameraRig& rig = MakeRig();
  CameraHandler& handler = MakeHandler();

  engine::CameraRig& MakeRig() {
    auto& made = engine::CreateObject("virtual camera").AddComponent<engine::CameraRig>();
    made.fieldOfView = 50.0f;
    return made;
  }
  CameraHandler& MakeHandler() {
    engine::SceneObject& object = engine::CreateObject("camera handler");
    // Delays the handler's start-up until virtualCamera is set, as it reads the rig's field of
    // view then.
    engine::World::ConstructionScope scope(object.world());
    auto& made = object.AddComponent<CameraHandler>();
    made.virtualCamera = &rig;
    made.inGameShakeAmplitude = 0.3f;
    made.inGameShakeFrequency = 0.7f;
    return made;
  }
  void Frames(int count, double seconds = 0.25) {
    for (int i = 0; i < count; ++i) engine.RunFrame(seconds);
  }
  glm::vec2 gains() const { return {rig.noise.amplitudeGain, rig.noise.frequencyGain}; }
};

TEST_F(CameraHandlerTest, RemembersTheRigsFieldOfViewWhenCreated) {
  EXPECT_EQ(CameraHandler::instance, &handler);
  EXPECT_EQ(handler.startFOV, 50.0f);
}

TEST_F(CameraHandlerTest, ShakeReturnsToTheRestingNoiseOnlyWhilePlaying) {
  const struct {
    bool playing;
    glm::vec2 rest;
  } cases[] = {{true, {0.3f, 0.7f}}, {false, {0.0f, 0.0f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playing);
    handler.SetGamePlaying(c.playing);
    handler.Shake(0.5f, 3.0f, 2.0f);
    EXPECT_EQ(gains(), glm::vec2(3.0f, 2.0f));
    Frames(1);
    EXPECT_EQ(gains(), glm::vec2(3.0f, 2.0f));
    // Brings the total to 0.75 s, past the 0.5 s shake.
    Frames(2);
    EXPECT_EQ(gains(), c.rest);
  }
}

TEST_F(CameraHandlerTest, ANewShakeReplacesTheRunningOne) {
  handler.SetGamePlaying(true);
  handler.Shake(0.5f, 3.0f, 3.0f);
  Frames(1);
  handler.Shake(1.0f, 1.0f, 4.0f);
  // 0.75 s after the first shake began but only 0.5 s into the second. An end left over from the
  // first would have reset the gains by now.
  Frames(2);  // past the first shake's end
  EXPECT_EQ(gains(), glm::vec2(1.0f, 4.0f));
  Frames(3);
  EXPECT_EQ(gains(), glm::vec2(0.3f, 0.7f));
}

TEST_F(CameraHandlerTest, ShakeWaitsGameTime) {
  handler.SetGamePlaying(true);
  handler.Shake(0.25f, 2.0f, 2.0f);
  engine::Time().SetTimeScale(0);
  // A full second of frames at time scale 0 adds nothing to the 0.25 s shake.
  Frames(4);
  EXPECT_EQ(gains(), glm::vec2(2.0f, 2.0f));
  engine::Time().SetTimeScale(1);
  Frames(2);
  EXPECT_EQ(gains(), glm::vec2(0.3f, 0.7f));
}

TEST_F(CameraHandlerTest, FieldOfViewEasesToTheGivenValueOrBackToTheStart) {
  constexpr double kFrame = 0.05;  // a quarter of the 0.2 s ease
  Frames(1, kFrame);
  handler.SetFOV(70.0f);
  // No frame has run since SetFOV, so the call itself has to take the first step of the ease.
  EXPECT_GT(rig.fieldOfView, 50.0f);
  EXPECT_LT(rig.fieldOfView, 60.0f);
  // Three steps so far, counting the one in the call: 0.15 s of 0.2 s, so the target is not
  // reached yet.
  Frames(2, kFrame);
  EXPECT_LT(rig.fieldOfView, 70.0f);
  Frames(2, kFrame);
  EXPECT_FLOAT_EQ(rig.fieldOfView, 70.0f);
  handler.SetFOV();
  Frames(5, kFrame);
  EXPECT_FLOAT_EQ(rig.fieldOfView, 50.0f);
}

TEST_F(CameraHandlerTest, TheTransposerOffsetIsTheRigsFollowOffset) {
  handler.SetTransposerOffset({0.0f, 12.0f, -8.0f});
  EXPECT_EQ(rig.followOffset, glm::vec3(0.0f, 12.0f, -8.0f));
  // Written straight to the rig, so the getter must read the rig and not a remembered value.
  rig.followOffset = {1.0f, 2.0f, 3.0f};
  EXPECT_EQ(handler.GetTransposerOffset(), glm::vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
