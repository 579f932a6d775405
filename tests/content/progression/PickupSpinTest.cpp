#include "content/progression/PickupSpin.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace pickup_spin_test {

using content::PickupSpin;

constexpr double kSpinFrame = 1.0 / 60;

// Two pickups with the same spin: one always in the camera's view, one that starts far outside
// it. The camera looks along +z from 10 m back at the origin.
struct PickupSpinTest : ::testing::Test {
  engine::Engine engine;
  engine::SceneObject& seenRoot = engine::CreateObject("seen");
  engine::SceneObject& awayRoot = engine::CreateObject("away");
  PickupSpin& seen = Spin(seenRoot);
  PickupSpin& away = Spin(awayRoot);

  PickupSpinTest() {
    engine::CreateObject("camera").AddComponent<engine::Camera>().transform().SetPosition(
        {0.0f, 0.0f, -10.0f});
    awayRoot.transform().SetPosition({100.0f, 0.0f, 0.0f});
  }
  static PickupSpin& Spin(engine::SceneObject& root) {
    auto& spin = engine::CreateObject("Look", &root.transform()).AddComponent<PickupSpin>();
    spin.tiltDegrees = 35.0f;
    spin.phase = 0.3f;
    return spin;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kSpinFrame);
  }
  static void ExpectSamePose(const PickupSpin& a, const PickupSpin& b, const char* when) {
    EXPECT_NEAR(glm::abs(glm::dot(a.transform().localRotation(), b.transform().localRotation())),
                1.0f, 1e-5f)
        << when;
    EXPECT_NEAR(a.transform().localPosition().y, b.transform().localPosition().y, 1e-5f) << when;
  }
};

TEST_F(PickupSpinTest, AnOffScreenLookRestsAndComesIntoViewWithThePoseItWouldHaveHad) {
  Frames(1);
  const glm::quat seenFirst = seen.transform().localRotation();
  const glm::quat awayFirst = away.transform().localRotation();
  Frames(37);
  EXPECT_LT(glm::abs(glm::dot(seen.transform().localRotation(), seenFirst)), 0.999f)
      << "in view it turns";
  EXPECT_EQ(away.transform().localRotation(), awayFirst) << "off screen it is left alone";

  awayRoot.transform().SetPosition({1.0f, 0.0f, 0.0f});
  Frames(1);
  ExpectSamePose(seen, away, "back in view, in step with the one that was always seen");

  // Paused, nothing turns; a rest in a pool keeps the time spun, as the look's own clock did.
  engine.clock().SetTimeScale(0.0f);
  Frames(10);
  engine.clock().SetTimeScale(1.0f);
  awayRoot.SetActive(false);
  Frames(20);
  awayRoot.SetActive(true);
  Frames(40);
  auto& reference = Spin(engine::CreateObject("reference"));
  reference.SetEnabled(false);  // posed by hand only
  reference.PoseAt(99 * kSpinFrame);
  ExpectSamePose(seen, reference, "99 frames spun: the paused ones do not count");
  reference.PoseAt(79 * kSpinFrame);
  ExpectSamePose(away, reference, "79 frames spun: not the 20 it lay in the pool");
}

}  // namespace pickup_spin_test
