/*
 * Checks the points, widths and colours of trails, and the two-point line with its world and local
 * modes. A trail grows and fades only as frames run, so its tests move the object and then run a
 * frame, while the line tests read their results back at once and run none.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/TrailRenderer.h"

namespace {

struct TrailRendererTest : ::testing::Test {
  engine::Engine engine;
  engine::SceneObject& fist = engine::CreateObject("fist");
  engine::TrailRenderer& trail = fist.AddComponent<engine::TrailRenderer>();

  TrailRendererTest() {
    // The trail time is 30 frames at 60 per second. The distance is chosen so that steps of 0.2
    // add up to a point and steps of 1 each lay one.
    trail.time = 0.5f;
    trail.minVertexDistance = 0.5f;
  }
  void Frame() { engine.RunFrame(1.0 / 60); }
  // One frame per step, `step` further along x each time.
  void MoveFrames(int count, float step) {
    for (int i = 0; i < count; ++i) {
      fist.transform().Translate({step, 0, 0}, engine::Space::World);
      Frame();
    }
  }
};

TEST_F(TrailRendererTest, LaysAPointEachTimeTheTransformHasMovedFarEnough) {
  // The first frame lays a point where the object stands, without any movement.
  Frame();
  ASSERT_EQ(trail.positionCount(), 1);
  EXPECT_EQ(trail.GetPosition(0), glm::vec3(0));
  MoveFrames(3, 0.2f);  // 0.6 from the first point only at the third step
  ASSERT_EQ(trail.positionCount(), 2);
  EXPECT_NEAR(trail.GetPosition(1).x, 0.6f, 1e-5f);
  // Each step exceeds 0.5, so four frames add four points: 2 + 4 = 6, the last at 0.6 + 4 = 4.6.
  MoveFrames(4, 1.0f);
  EXPECT_EQ(trail.positionCount(), 6);
  EXPECT_NEAR(trail.GetPosition(5).x, 4.6f, 1e-5f) << "oldest first, newest last";
}

TEST_F(TrailRendererTest, PointsFadeAfterTheTrailTimeAndNoneAreLaidWhileNotEmitting) {
  MoveFrames(10, 1.0f);
  EXPECT_EQ(trail.positionCount(), 10);
  // Switching emission off stops new points only; the old ones keep ageing. After 20 frames the
  // oldest is 29 frames old, still under 30, and after 40 even the newest has expired.
  trail.emitting = false;
  MoveFrames(20, 1.0f);
  EXPECT_EQ(trail.positionCount(), 10) << "the newest points are 20 frames old, under 0.5 s";
  MoveFrames(20, 1.0f);
  EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(TrailRendererTest, ClearAndDeactivationEmptyTheTrail) {
  MoveFrames(5, 1.0f);
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0);
  MoveFrames(5, 1.0f);
  fist.SetActive(false);
  EXPECT_EQ(trail.positionCount(), 0);
  fist.transform().SetPosition({100, 0, 0});
  fist.SetActive(true);
  Frame();
  ASSERT_EQ(trail.positionCount(), 1);
  EXPECT_EQ(trail.GetPosition(0), glm::vec3(100, 0, 0)) << "no streak back to the old place";
}

TEST_F(TrailRendererTest, WidthAndColourRunFromHeadToTail) {
  trail.startWidth = 1;
  trail.endWidth = 0;
  trail.startColor = {1, 1, 1, 1};
  trail.endColor = {1, 0, 0, 0};
  // The position runs from 0 at the head to 1 at the tail: 1 + (0 - 1) * 0.25 = 0.75. Values
  // beyond 1 are held at the tail, so 2 gives the end width.
  EXPECT_FLOAT_EQ(trail.WidthAt(0.25f), 0.75f);
  EXPECT_EQ(trail.ColorAt(0.5f), glm::vec4(1, 0.5f, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(trail.WidthAt(2.0f), 0.0f);
}

struct LineRendererTest : ::testing::Test {
  engine::Engine engine;
  engine::SceneObject& beam = engine::CreateObject("beam");
  engine::LineRenderer& line = beam.AddComponent<engine::LineRenderer>();
};

TEST_F(LineRendererTest, KeepsTwoPositionsInWorldOrLocalSpace) {
  ASSERT_EQ(line.positionCount(), 2);
  line.SetPosition(0, {1, 2, 3});
  line.SetPosition(1, {4, 5, 6});
  EXPECT_EQ(line.GetPosition(0), glm::vec3(1, 2, 3));
  EXPECT_EQ(line.GetPosition(1), glm::vec3(4, 5, 6));
  beam.transform().SetPosition({10, 0, 0});
  EXPECT_EQ(line.WorldPosition(1), glm::vec3(4, 5, 6));
  line.useWorldSpace = false;
  // The same stored point is now an offset from the beam: 10 + 4 = 14.
  EXPECT_EQ(line.WorldPosition(1), glm::vec3(14, 5, 6));
  beam.transform().SetEulerAngles({0, 90, 0});
  // A turn of 90 degrees about y takes (4, 5, 6) to (6, 5, -4); the beam's position adds 10 to x.
  EXPECT_NEAR(glm::distance(line.WorldPosition(1), glm::vec3(16, 5, -4)), 0.0f, 1e-5f);
}

TEST_F(LineRendererTest, AnIndexOutsideTheLineIsReportedAndIgnored) {
  engine::ScopedLogCapture log;
  line.SetPosition(2, {9, 9, 9});
  line.SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line.GetPosition(5), glm::vec3(0));
  // Two writes and one read out of range make three warnings. The line neither grows nor loses its
  // default end at (0, 0, 1).
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
  EXPECT_EQ(line.positionCount(), 2);
  EXPECT_EQ(line.GetPosition(1), glm::vec3(0, 0, 1));
}

}  // namespace
