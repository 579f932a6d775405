// The boss's dash, run on its own in a headless stage: random targets keep their distance, the
// lane marker grows over the wind-up, and the aimed dash holds before it goes.
#include "enemies/Boss/ChargeAttack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "enemies/Shapes/Rectangle.h"
#include "tests/enemies/Boss/BossTestScene.h"

namespace BossTest {
namespace {

float GroundDistance(glm::vec3 a, glm::vec3 b) {
  // Height is left out, so a body that is not level with the other point does not lengthen the
  // distance.
  return std::hypot(a.x - b.x, a.z - b.z);
}

TEST_F(BossSceneTest, ARandomChargeTargetWithinRootFiveIsDrawnAgain) {
  EnemyGroupers::BossData record = TestRecord();
  // Twelve charges make a missing redraw very hard to overlook: even from an end of the strip,
  // 2.24 of its 6 units are too close, more than a third. The short delay and high speed fit all
  // twelve into RunAttack's ten seconds.
  record.chargeCount = 12;
  record.chargeChargeDelay = 0.05f;
  record.chargeSpeed = 20.0f;
  Open(record);
  // A strip 6 wide: from its middle three draws in four land too close.
  auto strip = std::make_unique<EnemyGroupers::Shapes::Rectangle>();
  strip->width = 6.0f;
  // The shape must be swapped before RunAttack, which passes the boss's current shapeValues to the
  // attack.
  boss().shapeValues = std::move(strip);
  TriggerCountingRig& rig = CountTriggers();
  boss().boss->transform().SetLocalPosition(glm::vec3(0.0f));

  ASSERT_TRUE(RunAttack(charge()));
  // The attack may end after the animator was posed in that frame, so one more frame lets the rig
  // take up the last idle trigger.
  RunFrames(1);
  ASSERT_EQ(rig.idlePositions.size(), 12u);
  EXPECT_EQ(rig.attack2, 12);
  // The body was put at the boss's centre, so the first dash is measured from there, and each
  // later one from the end of the dash before.
  glm::vec3 from = boss().transform().position();
  for (const glm::vec3& end : rig.idlePositions) {
    EXPECT_GE(GroundDistance(from, end), std::sqrt(5.0f) - 1e-4f);
    EXPECT_LE(std::abs(end.x - boss().transform().position().x), 3.0f + 1e-4f);
    from = end;
  }
}

TEST_F(BossSceneTest, TheLaneMarkerGrowsToTheWholeLaneInTheFirstSecond) {
  EnemyGroupers::BossData record = TestRecord();
  record.chargeCount = 1;
  record.chargeChargeDelay = 1.5f;
  Open(record);
  boss().boss->transform().SetLocalPosition(glm::vec3(0.0f));
  charge().PreAttack(boss(), *boss().shapeValues);
  charge().OnAttack(boss(), *boss().shapeValues);
  engine::Transform& lane = charge().lastRectangleIndicator->transform();
  const glm::vec3 from = boss().Body().position();

  // The samples fall at 0.5 s and 1.25 s of a 1.5 s wind-up. The marker is full after one second,
  // so the second sample sees the whole lane before the dash starts. The 5 % slack on the half is
  // about three frames of growth.
  RunSeconds(0.5);
  const float halfway = lane.localScale().z;
  RunSeconds(0.75);
  const float full = lane.localScale().z;
  EXPECT_TRUE(charge().lastRectangleIndicator->activeSelf());
  EXPECT_GE(full, std::sqrt(5.0f) - 1e-4f);
  EXPECT_NEAR(halfway, full * 0.5f, full * 0.05f);
  EXPECT_FLOAT_EQ(lane.localScale().x, record.chargeRadius);
  const glm::vec3 centre = lane.position();
  EXPECT_NEAR(GroundDistance(centre, from), full / 2.0f, 1e-3f) << "centred on the lane";

  ASSERT_TRUE(RunUntil([] { return !charge().isAttacking; }, 3.0));
  EXPECT_FALSE(charge().lastRectangleIndicator->activeSelf());
  EXPECT_NEAR(GroundDistance(boss().Body().position(), from), full, 1e-3f) << "dashed the lane";
}

TEST_F(BossSceneTest, AnAimedChargeHoldsASecondThenDashesToThePlayer) {
  EnemyGroupers::BossData record = TestRecord();
  record.chargeCount = 1;
  record.chargeAimToPlayer = 1;
  Open(record);
  boss().boss->transform().SetLocalPosition(glm::vec3(0.0f));
  const glm::vec3 from = boss().Body().position();
  charge().PreAttack(boss(), *boss().shapeValues);
  charge().OnAttack(boss(), *boss().shapeValues);
  // That is 0.5 + 0.9 = 1.4 s, just short of the 1.5 s at which the wind-up and the extra second
  // of holding are over.
  RunSeconds(record.chargeChargeDelay + 0.9);
  EXPECT_EQ(boss().Body().position(), from) << "still holding";
  ASSERT_TRUE(RunUntil([] { return !charge().isAttacking; }, 3.0));
  EXPECT_LT(GroundDistance(boss().Body().position(), PlayerPosition()), 1e-3f);
}

}  // namespace
}  // namespace BossTest
