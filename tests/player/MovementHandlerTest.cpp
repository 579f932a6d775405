/*
 * Drives the movement handler in a small player scene and checks where the body ends up, which way
 * it faces and how often its move callback fires. Direct moves and pushes are compared against an
 * obstacle and the play area, then a joystick fed by an injected key walks the body through real
 * frames. The last tests turn the body towards targets, either over time or at once. The fixture
 * adds its callback counter to the handler built by the base class, so the scene must already be
 * loaded at that point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputService.h"
#include "engine/input/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "tests/player/PlayerTestScene.h"

namespace PlayerTest {
namespace {

class MovementTest : public PlayerSceneTest {
 protected:
  // The base constructor has already loaded the scene, so the handler exists here. Loading the
  // scene again would build a handler without this listener.
  MovementTest() {
    movement().onMove.AddListener([this] { ++moves; });
  }
  static glm::vec3 BodyPosition() { return movement().PlayerPosition(); }
  // Heading in degrees, taken from the forward vector on the ground plane: 0 looks along +z, 90
  // along +x, -90 along -x, and straight back reads as 180 or -180.
  static float Yaw() {
    const glm::vec3 forward = movement().player->transform().forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
  }
  int moves = 0;
};

TEST_F(MovementTest, AMoveIntoAnObstacleLeavesTheBodyInPlaceAndFiresNoCallback) {
  // The rock covers x from 1.5 to 2.5, so the destination 1.8 lies inside it.
  Place("rock", {2.0f, 0.0f, 0.0f}, GameLayers::kObstacle, 0.5f);
  parts.follower->transform().SetPosition({9.0f, 0.0f, 9.0f});

  movement().MovePlayer({1.8f, 0.0f, 0.0f}, false);
  EXPECT_EQ(BodyPosition(), glm::vec3(0.0f));
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(parts.follower->transform().position(), glm::vec3(0.0f))
      << "the follower takes the body's place even when the move is blocked";

  // The same destination as the blocked move, so the different outcome comes from pushing and not
  // from the position.
  movement().PushPlayer({1.8f, 0.0f, 0.0f});
  EXPECT_EQ(BodyPosition(), glm::vec3(1.8f, 0.0f, 0.0f)) << "a push ignores obstacles";
  EXPECT_EQ(moves, 1);
}

TEST_F(MovementTest, ThePlayAreaRefusesEvenAPushButAcceptsItsBounds) {
  // Leaves x from -1 to 2 and z from -4 to 3, bounds included. Height is not limited: the last
  // case is accepted at y = 5.
  movement().SetCorners({2.0f, 0.0f, 3.0f}, {-1.0f, 0.0f, -4.0f});
  // The follower is placed once, before the loop. The refused cases expect to find it still here,
  // so they are listed ahead of the accepted ones.
  parts.follower->transform().SetPosition({9.0f, 0.0f, 9.0f});
  struct Case {
    glm::vec3 to;
    bool accepted;
  };
  for (const Case& c :
       {Case{{2.5f, 0, 0}, false}, Case{{0, 0, -4.1f}, false}, Case{{-1.2f, 0, 3.5f}, false},
        Case{{2.0f, 0, 3.0f}, true}, Case{{-1.0f, 5.0f, -4.0f}, true}}) {
    SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y << ", " << c.to.z);
    // Puts the body back directly, without a move, so each case starts at the origin and the
    // callback count is not touched.
    movement().player->transform().SetPosition(glm::vec3(0.0f));
    const int before = moves;
    movement().PushPlayer(c.to);
    EXPECT_EQ(BodyPosition(), c.accepted ? c.to : glm::vec3(0.0f));
    EXPECT_EQ(moves - before, c.accepted ? 1 : 0);
    if (!c.accepted) {
      EXPECT_EQ(parts.follower->transform().position(), glm::vec3(9.0f, 0.0f, 9.0f))
          << "a refused position does nothing at all";
    }
  }
}

TEST_F(MovementTest, TheDefaultPlayAreaIsASquareOfHalfSizePlayArea) {
  // The corners follow from the playArea of 50 set by the scene, applied to all three axes.
  EXPECT_EQ(movement().rightTopCorner, glm::vec3(50.0f));
  EXPECT_EQ(movement().leftBottomCorner, glm::vec3(-50.0f));
}

TEST_F(MovementTest, TheJoystickMovesTurnsAndAnimatesTheBody) {
  engine::RectTransform& zone = engine::CreateUiElement("joystick");
  movement().joystick = &zone.sceneObject().AddComponent<engine::Joystick>();
  // The key stays down until it is released below, so the whole second of frames is spent walking.
  engine::Input().InjectKeyDown(engine::Key::D);
  RunSeconds(1.0);

  // 5 units per second to +x, give or take a physics step.
  EXPECT_NEAR(BodyPosition().x, 5.0f, 0.15f);
  EXPECT_NEAR(BodyPosition().z, 0.0f, 1e-4f);
  EXPECT_NEAR(Yaw(), 90.0f, 0.5f) << "the body turned to face its way";
  EXPECT_NEAR(movement().dirArrow->transform().forward().x, 1.0f, 1e-4f);
  engine::Animator& animator = *body().Anim();
  EXPECT_TRUE(animator.GetBool("isRunning"));
  // The animator gets the walking direction relative to the facing: y is 1 when running forwards
  // and -1 when running backwards, x is the sideways part.
  EXPECT_NEAR(animator.GetFloat("y"), 1.0f, 0.01f) << "running straight ahead";
  EXPECT_NEAR(animator.GetFloat("x"), 0.0f, 0.01f);
  EXPECT_GT(moves, 40);

  engine::Input().InjectKeyUp(engine::Key::D);
  RunFrames(3);
  EXPECT_FALSE(animator.GetBool("isRunning"));
  EXPECT_NEAR(Yaw(), 90.0f, 0.5f) << "an idle body keeps its facing";
}

TEST_F(MovementTest, ABodyThatCannotMoveStandsStillAndStopsRunning) {
  engine::RectTransform& zone = engine::CreateUiElement("joystick");
  movement().joystick = &zone.sceneObject().AddComponent<engine::Joystick>();
  engine::Input().InjectKeyDown(engine::Key::D);
  RunFrames(10);
  body().canMove = false;
  // Taken after the flag is cleared but before another frame runs, so even one further step would
  // show.
  const glm::vec3 stopped = BodyPosition();
  RunFrames(10);
  EXPECT_EQ(BodyPosition(), stopped);
  EXPECT_FALSE(body().Anim()->GetBool("isRunning"));
}

TEST_F(MovementTest, ALockedTargetTurnsTheBodyWhileItWalksAway) {
  engine::SceneObject& target = engine::CreateObject("target");
  // Straight along -x from the body, which gives a yaw of -90. Walking towards +x keeps it there,
  // and the height of 3 must not tilt the body.
  target.transform().SetPosition({-4.0f, 3.0f, 0.0f});
  movement().lookTarget = &target;
  movement().lockTarget = true;
  engine::RectTransform& zone = engine::CreateUiElement("joystick");
  movement().joystick = &zone.sceneObject().AddComponent<engine::Joystick>();
  engine::Input().InjectKeyDown(engine::Key::D);
  RunFrames(10);
  EXPECT_NEAR(Yaw(), -90.0f, 0.5f) << "faces the target, not the way it walks";
  EXPECT_NEAR(body().Anim()->GetFloat("y"), -1.0f, 0.01f) << "runs backwards";
}

TEST_F(MovementTest, TurningOperationsReachTheTargetYawOverTheirTime) {
  movement().LookTarget(glm::vec3{3.0f, 1.0f, 0.0f}, 0.5f);
  RunSeconds(0.25);
  // Halfway through the turn only a wide band is checked, so the test does not depend on how the
  // turn is eased.
  EXPECT_GT(Yaw(), 10.0f);
  EXPECT_LT(Yaw(), 80.0f);
  // Brings the total to 0.55 seconds, just past the half second the turn was given.
  RunSeconds(0.3);
  EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
  EXPECT_FALSE(movement().lookRoutine.IsRunning());

  engine::SceneObject& target = engine::CreateObject("target");
  target.transform().SetPosition({0.0f, 2.0f, -5.0f});
  movement().LookTargetImmidiate(&target);
  // Facing -z can read as 180 or -180, hence the absolute value.
  EXPECT_NEAR(std::abs(Yaw()), 180.0f, 0.5f);
  EXPECT_NEAR(movement().player->transform().forward().y, 0.0f, 1e-5f) << "yaw only";
}

}  // namespace
}  // namespace PlayerTest
