/*
 * Exercises the camera's conversions between world, viewport and screen points, its rays and
 * matrices, and the choice of the main camera. The fixture sets a portrait screen of 1080 by 1920
 * on the camera service and places one tilted camera with a 40 degree field of view. Results are
 * compared with values worked out by hand, or one conversion is checked against another. In
 * viewport and screen points, z is the distance ahead of the camera in world units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraService.h"
#include "engine/core/Engine.h"

namespace {

// Measures the distance between the two points, so the tolerance covers all three axes together,
// not each one alone.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// A tilted, turned camera, as the gameplay camera looks down on the arena.
struct CameraTest : ::testing::Test {
  engine::Engine engine;
  // Initialised through a member function, which works because MakeCamera relies only on the
  // engine, declared just above.
  engine::Camera& camera = MakeCamera();

  engine::Camera& MakeCamera() {
    engine::Cameras().SetScreenSize({1080, 1920});
    auto& object = engine::CreateObject("camera");
    object.transform().SetPosition({2, 12, -8});
    object.transform().SetEulerAngles({50, 30, 0});
    auto& made = object.AddComponent<engine::Camera>();
    made.fieldOfView = 40;
    return made;
  }
};

TEST_F(CameraTest, APointAheadIsAtTheViewportCentreAtItsDistance) {
  const glm::vec3 ahead = camera.transform().position() + camera.transform().forward() * 7.0f;
  ExpectNear(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, 7.0f});
  // The centre is half of 1080 by 1920, while the distance of 7 passes through unscaled.
  ExpectNear(camera.WorldToScreenPoint(ahead), {540, 960, 7});
}

TEST_F(CameraTest, WorldViewportAndScreenPointsRoundTrip) {
  for (const glm::vec3& world :
       {glm::vec3(0, 0, 0), glm::vec3(3, 0, 4), glm::vec3(-5, 1, 10), glm::vec3(8, -2, 2)}) {
    const glm::vec3 viewport = camera.WorldToViewportPoint(world);
    ASSERT_GT(viewport.z, 0) << "the test points are in front of the camera";
    ExpectNear(camera.ViewportToWorldPoint(viewport), world);
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
  }
  for (const glm::vec3& screen :
       {glm::vec3(0, 0, 1), glm::vec3(1080, 1920, 5), glm::vec3(270, 1500, 3)}) {
    const glm::vec3 viewport = camera.ScreenToViewportPoint(screen);
    ExpectNear(camera.ViewportToScreenPoint(viewport), screen);
  }
  // Only x and y are scaled: 1080 / 1080 = 1 and 480 / 1920 = 0.25.
  ExpectNear(camera.ScreenToViewportPoint({1080, 480, 2}), {1, 0.25f, 2});
}

TEST_F(CameraTest, TheFieldOfViewIsVerticalAndTheAspectFollowsTheScreen) {
  camera.transform().SetPosition({0, 0, 0});
  // The constructor takes w first, so this is the identity rotation: the camera looks along +z and
  // the expected points follow from the field of view alone.
  camera.transform().SetRotation(glm::quat(1, 0, 0, 0));
  // Half of the 40 degree field of view. Its tangent, about 0.364, is how far the view reaches
  // above the centre at distance 1.
  const float tanHalf = std::tan(glm::radians(20.0f));
  EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
  ExpectNear(camera.ViewportToWorldPoint({0.5f, 1, 1}), {0, tanHalf, 1}, 1e-5f);
  // The bottom right corner at distance 2: y is -2 * 0.364 = -0.728, and x is 0.728 narrowed by
  // the aspect 1080 / 1920 = 0.5625 to about 0.409.
  ExpectNear(camera.ViewportToWorldPoint({1, 0, 2}), {2 * tanHalf * 0.5625f, -2 * tanHalf, 2},
             1e-5f);

  engine::Cameras().SetScreenSize({1920, 1080});
  EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
  // An aspect set by hand overrides the screen's until ResetAspect lets it follow the screen
  // again.
  camera.SetAspect(2);
  EXPECT_FLOAT_EQ(camera.aspect(), 2);
  camera.ResetAspect();
  EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
}

TEST_F(CameraTest, RightAndUpOfTheCameraAreRightAndUpOnTheViewport) {
  camera.transform().SetPosition({0, 0, 0});
  camera.transform().SetEulerAngles({0, 90, 0});  // looking along +x, so its right is -z
  const glm::vec3 toTheRight = camera.WorldToViewportPoint({5, 0, -1});
  const glm::vec3 above = camera.WorldToViewportPoint({5, 1, 0});
  EXPECT_GT(toTheRight.x, 0.5f);
  EXPECT_NEAR(toTheRight.y, 0.5f, 1e-5f);
  EXPECT_GT(above.y, 0.5f);
  // A point behind the camera still yields a viewport point; only the negative z tells it apart.
  EXPECT_LT(camera.WorldToViewportPoint({-5, 0, 0}).z, 0) << "behind the camera";
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheViewportPoint) {
  const engine::Ray centre = camera.ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(centre.direction, camera.transform().forward(), 1e-5f);
  ExpectNear(centre.origin,
             camera.transform().position() + camera.transform().forward() * camera.nearClipPlane,
             1e-5f);

  const glm::vec3 corner = camera.ViewportToWorldPoint({0.1f, 0.9f, 20});
  const engine::Ray ray = camera.ViewportPointToRay({0.1f, 0.9f, 0});
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  // The corner lies 20 units ahead along the view direction, which is not its distance along a
  // slanted ray. Projecting onto the ray gives the right length, and GetPoint lands on the corner
  // only if the ray really passes through it.
  const float along = glm::dot(corner - ray.origin, ray.direction);
  ExpectNear(ray.GetPoint(along), corner);

  // 108 / 1080 = 0.1 and 1728 / 1920 = 0.9, the same viewport point as above.
  const engine::Ray fromScreen = camera.ScreenPointToRay({108, 1728, 0});
  ExpectNear(fromScreen.direction, ray.direction, 1e-5f);
}

TEST_F(CameraTest, TheRendererMatricesAgreeWithTheConversions) {
  // Matrices apply from right to left: world to camera first, then the projection.
  const glm::mat4 clipFromWorld = camera.projectionMatrix() * camera.worldToCameraMatrix();
  for (const glm::vec3& world : {glm::vec3(0, 0, 0), glm::vec3(3, 0, 4), glm::vec3(-5, 1, 10)}) {
    const glm::vec4 clip = clipFromWorld * glm::vec4(world, 1);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const glm::vec3 viewport = camera.WorldToViewportPoint(world);
    // Normalised device coordinates run from -1 to 1, so halving and adding 0.5 maps them to the
    // viewport's 0 to 1.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
    // Before the perspective divide, w holds the distance ahead of the camera, the same value the
    // viewport point carries in z.
    EXPECT_NEAR(clip.w, viewport.z, 1e-3f);
  }
  const glm::vec3 nearPoint = camera.ViewportToWorldPoint({0.5f, 0.5f, camera.nearClipPlane});
  const glm::vec4 nearClip = clipFromWorld * glm::vec4(nearPoint, 1);
  // The near plane lands at depth -1, as in OpenGL's clip space.
  EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledCandidate) {
  auto& second = engine::CreateObject("second").AddComponent<engine::Camera>();
  auto& overlay = engine::CreateObject("overlay").AddComponent<engine::Camera>();
  // The overlay stays enabled to the end, so the final null shows that a camera which is no
  // candidate is not used even as a last resort.
  overlay.isMainCandidate = false;
  EXPECT_EQ(engine::Camera::main(), &camera);
  camera.SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(), &second);
  second.sceneObject().SetActive(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
