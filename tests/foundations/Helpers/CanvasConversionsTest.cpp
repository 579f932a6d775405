/*
 * Checks the conversions between viewport, screen, world and canvas coordinates. Canvas points are
 * measured from the centre of the canvas, viewport points run from 0 to 1, and the world
 * conversions go through the camera. Known points are compared directly, others are sent there and
 * back again. The last test has no camera and expects the origin as the answer.
 */
#include "foundations/Helpers/CanvasConversions.h"

#include <gtest/gtest.h>

#include "engine/camera/CameraService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UserInterface.h"

namespace {

namespace Helpers = Tarn::Helpers;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A canvas of 1080 x 1920 units and a camera looking down on the ground from behind.
class CanvasConversionsTest : public ::testing::Test {
 protected:
  CanvasConversionsTest() {
    // The canvas is twice as large as this screen in each direction, so one pixel is two canvas
    // units.
    engine::Cameras().SetScreenSize({540, 960});
    auto& cameraObject = engine::CreateObject("camera");
    cameraObject.transform().SetPosition({0, 10, -10});
    cameraObject.transform().SetEulerAngles({45, 0, 0});
    camera = &cameraObject.AddComponent<engine::Camera>();
  }
  // Must come before the canvas, whose initialiser already creates an object in the engine's
  // world. The camera is filled in by the constructor body, after all members exist.
  engine::Engine engine;
  engine::Canvas& canvas = engine::CreateObject("Canvas").AddComponent<engine::Canvas>();
  engine::Camera* camera = nullptr;
};

// Each coordinate is (viewport - 0.5) * canvas size: 0.25 gives -0.25 * 1080 = -270 across, and
// 0.75 gives 0.25 * 1920 = 480 up. The depth of 7 is dropped.
TEST_F(CanvasConversionsTest, ViewportAndCanvasPointsMapCentreToCentre) {
  ExpectNear(Helpers::ViewPortToCanvasPoint({0.5f, 0.5f, 7}, canvas), {0, 0, 0});
  ExpectNear(Helpers::ViewPortToCanvasPoint({1, 0, 0}, canvas), {540, -960, 0});
  ExpectNear(Helpers::ViewPortToCanvasPoint({0.25f, 0.75f, 0}, canvas), {-270, 480, 0});
  for (const glm::vec3 viewport : {glm::vec3(0.1f, 0.9f, 0), glm::vec3(0.6f, 0.3f, 0)}) {
    ExpectNear(Helpers::CanvasToViewPort(Helpers::ViewPortToCanvasPoint(viewport, canvas), canvas),
               viewport);
  }
}

TEST_F(CanvasConversionsTest, WorldPointsRoundTripThroughTheCanvas) {
  for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(3, 0, 4), glm::vec3(-2, 1, 6)}) {
    const glm::vec3 onCanvas = Helpers::WorldToCanvasPoint(world, canvas);
    // The ray's point at the depth of the original one, measured like the conversion does.
    const engine::Ray ray = camera->ViewportPointToRay(Helpers::CanvasToViewPort(onCanvas, canvas));
    const float along = glm::distance(ray.origin, world);
    // The depth is given as a world z and counted from the camera, which stands at z = -10. Adding
    // the distance to -10 therefore makes the conversion go exactly that far along the ray.
    const glm::vec3 back = Helpers::CanvasToWorldPoint(onCanvas, -10 + along, canvas);
    ExpectNear(back, world, 2e-3f);
  }
  // The camera's own axis lands in the canvas's centre.
  const glm::vec3 ahead = camera->transform().position() + camera->transform().forward() * 5.0f;
  ExpectNear(Helpers::WorldToCanvasPoint(ahead, canvas, camera), {0, 0, 0});
}

// The screen's far corner, {540, 960}, maps to half the canvas size. A quarter of the way across
// and up is viewport 0.25, which gives -0.25 * 1080 = -270 and -0.25 * 1920 = -480.
TEST_F(CanvasConversionsTest, ScreenPointsUseTheCamerasScreen) {
  ExpectNear(Helpers::ScreenToCanvasPoint({540, 960, 0}, canvas), {540, 960, 0});
  ExpectNear(Helpers::VectorExtensions::ScreenToCanvasPoint({135, 240, 0}, canvas),
             {-270, -480, 0});
}

TEST(CanvasConversionsWithoutCameraTest, AnswerTheOriginAndSaySoOnce) {
  engine::Engine engine;
  auto& canvas = engine::CreateObject("Canvas").AddComponent<engine::Canvas>();
  engine::ScopedLogCapture log;
  EXPECT_EQ(Helpers::WorldToCanvasPoint({1, 2, 3}, canvas), glm::vec3(0));
  EXPECT_EQ(Helpers::CanvasToWorldPoint({1, 2, 0}, 0, canvas), glm::vec3(0));
  // Two conversions have failed by now, yet no more than one warning may have been logged.
  EXPECT_LE(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
