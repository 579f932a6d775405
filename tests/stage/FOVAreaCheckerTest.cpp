#include "stage/FOVAreaChecker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/stage/ArenaTestScene.h"

namespace {

using Corner = FOVAreaChecker::Corner;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class FOVAreaCheckerTest : public ArenaTest::ArenaTestBase {
 protected:
  // Straight down from 20 m with a square 90 degree view, the top of the screen towards +z:
  // the view covers 20 m to each side of the point under the camera.
  void LookStraightDown(glm::vec3 above) {
    camera->fieldOfView = 90.0f;
    camera->SetAspect(1.0f);
    camera->transform().SetPosition(above + glm::vec3(0.0f, 20.0f, 0.0f));
    camera->transform().SetRotation(engine::LookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
  }
};

TEST_F(FOVAreaCheckerTest, CornersOfAStraightDownViewAreWhereItsRaysMeetThePlane) {
  const glm::vec3 under{7.0f, 0.0f, -3.0f};
  LookStraightDown(under);
  const struct {
    float height;
    float half;  // half the footprint's width at that height
  } cases[] = {{0.0f, 20.0f}, {5.0f, 15.0f}, {-4.0f, 24.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    const auto corners = view->GetFovCorners(c.height);
    const glm::vec3 up{0.0f, c.height, 0.0f};
    ExpectNear(corners[0], under + up + glm::vec3(-c.half, 0.0f, c.half));
    ExpectNear(corners[1], under + up + glm::vec3(c.half, 0.0f, c.half));
    ExpectNear(corners[2], under + up + glm::vec3(-c.half, 0.0f, -c.half));
    ExpectNear(corners[3], under + up + glm::vec3(c.half, 0.0f, -c.half));
  }
  view->groundHeight = 5.0f;
  ExpectNear(view->GetFovCorner(Corner::TopRight), under + glm::vec3(15.0f, 5.0f, 15.0f));
  ExpectNear(view->GetCenter(), under + glm::vec3(0.0f, 5.0f, 0.0f));
}

TEST_F(FOVAreaCheckerTest, SpaceCornersWidenTheViewByEachSidesMargin) {
  const glm::vec3 under{0.0f, 0.0f, 10.0f};
  LookStraightDown(under);
  // Left, Top, Right, Bottom, in viewport units (one unit is 40 m here).
  view->sideWidthOffsets = {0.25f, 0.5f, 0.0f, 0.1f};
  const auto space = view->GetSpaceCorners();
  ExpectNear(space[0], under + glm::vec3(-30.0f, 0.0f, 40.0f));
  ExpectNear(space[1], under + glm::vec3(20.0f, 0.0f, 40.0f));
  ExpectNear(space[2], under + glm::vec3(-30.0f, 0.0f, -24.0f));
  ExpectNear(space[3], under + glm::vec3(20.0f, 0.0f, -24.0f));

  const struct {
    glm::vec3 offset;
    bool inFov;
    bool inSpace;
  } points[] = {
      {{0.0f, 0.0f, 0.0f}, true, true},     {{19.0f, 0.0f, 19.0f}, true, true},
      {{-25.0f, 0.0f, 0.0f}, false, true},  {{0.0f, 0.0f, 35.0f}, false, true},
      {{21.0f, 0.0f, 0.0f}, false, false},  {{0.0f, 0.0f, -23.0f}, false, true},
      {{0.0f, 0.0f, -25.0f}, false, false}, {{-31.0f, 0.0f, 0.0f}, false, false},
      {{5.0f, 3.0f, 5.0f}, true, true},  // the tests are horizontal: height does not matter
  };
  for (const auto& p : points) {
    SCOPED_TRACE(testing::Message() << p.offset.x << ", " << p.offset.z);
    EXPECT_EQ(view->IsInFov(under + p.offset), p.inFov);
    EXPECT_EQ(view->IsInSpace(under + p.offset), p.inSpace);
  }
}

// The game's tilted camera makes the view a trapezoid; the tests must agree with what the
// camera really shows, wherever the corner order could make the quadrilateral fold.
TEST_F(FOVAreaCheckerTest, TiltedViewTestsAgreeWithTheCamerasOwnProjection) {
  PlaceCamera({4.0f, 0.0f, 9.0f});
  const glm::vec2 viewportCorners[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  const auto corners = view->GetFovCorners();
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 back = camera->WorldToViewportPoint(corners[static_cast<size_t>(i)]);
    EXPECT_NEAR(back.x, viewportCorners[i].x, 1e-3f) << i;
    EXPECT_NEAR(back.y, viewportCorners[i].y, 1e-3f) << i;
    EXPECT_NEAR(corners[static_cast<size_t>(i)].y, 0.0f, 1e-3f) << i;
  }
  constexpr float kEdge = 0.01f;  // points this close to an edge could go either way
  const auto margin = view->sideWidthOffsets;
  int inside = 0, widenedOnly = 0;
  for (float x = -60.0f; x <= 60.0f; x += 1.7f) {
    for (float z = -40.0f; z <= 90.0f; z += 1.3f) {
      const glm::vec3 point{x, 0.0f, z};
      const glm::vec3 shown = camera->WorldToViewportPoint(point);
      if (shown.z <= 0.0f) continue;
      const bool inView =
          shown.x > kEdge && shown.x < 1 - kEdge && shown.y > kEdge && shown.y < 1 - kEdge;
      const bool outOfView =
          shown.x < -kEdge || shown.x > 1 + kEdge || shown.y < -kEdge || shown.y > 1 + kEdge;
      const bool inWidened = shown.x > -margin[0] + kEdge && shown.x < 1 + margin[2] - kEdge &&
                             shown.y > -margin[3] + kEdge && shown.y < 1 + margin[1] - kEdge;
      const bool outOfWidened = shown.x < -margin[0] - kEdge || shown.x > 1 + margin[2] + kEdge ||
                                shown.y < -margin[3] - kEdge || shown.y > 1 + margin[1] + kEdge;
      SCOPED_TRACE(testing::Message() << x << ", " << z);
      if (inView || outOfView) {
        EXPECT_EQ(view->IsInFov(point), inView);
      }
      if (inWidened || outOfWidened) {
        EXPECT_EQ(view->IsInSpace(point), inWidened);
      }
      inside += inView;
      widenedOnly += inWidened && outOfView;
    }
  }
  // The grid really reaches into both regions.
  EXPECT_GT(inside, 50);
  EXPECT_GT(widenedOnly, 50);
}

TEST_F(FOVAreaCheckerTest, ALevelRayReadsAsAVeryDeepViewInsteadOfInfinity) {
  camera->transform().SetPosition({0.0f, 10.0f, 0.0f});
  camera->transform().SetRotation(engine::LookRotation({0.0f, 0.0f, 1.0f}));
  // The middle row of the screen runs level.
  const glm::vec3 centre = view->GetCenter();
  EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.z));
  EXPECT_NEAR(centre.z, FOVAreaChecker::kFarDistance, 1.0f);
  // The bottom rows still meet the ground in front of the camera.
  const glm::vec3 near = view->GetFovCorner(Corner::BottomLeft);
  EXPECT_GT(near.z, 0.0f);
  EXPECT_LT(near.z, 100.0f);
}

TEST_F(FOVAreaCheckerTest, TheViewCentreIsTheSetTransformElseThePlayersBody) {
  movement->player->transform().SetPosition({3.0f, 0.0f, 4.0f});
  EXPECT_EQ(&view->Center(), &movement->player->transform());
  engine::SceneObject& marker = engine::CreateObject("marker");
  view->center = &marker;
  EXPECT_EQ(&view->Center(), &marker.transform());
  engine::DestroyImmediate(marker);
  EXPECT_EQ(&view->Center(), &movement->player->transform());
}

TEST_F(FOVAreaCheckerTest, TheInstanceIsTheLiveChecker) {
  EXPECT_EQ(FOVAreaChecker::instance, view);
  engine::DestroyImmediate(view->sceneObject());
  EXPECT_EQ(FOVAreaChecker::instance, nullptr);
}

}  // namespace
