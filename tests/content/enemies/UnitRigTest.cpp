#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "content/enemies/EnemyLook.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace unit_rig_test {

// A unit standing still: it breathes, so its body is written every frame.
struct UnitRigTest : ::testing::Test {
  engine::Engine engine;
  engine::SceneObject& root = engine::CreateObject("unit");
  engine::SceneObject& body = engine::CreateObject("Body", &root.transform());
  engine::SceneObject& leftFoot = engine::CreateObject("LeftFoot", &root.transform());
  engine::SceneObject& rightFoot = engine::CreateObject("RightFoot", &root.transform());
  content::UnitRig& rig = root.AddComponent<engine::Animator>().EmplaceRig<content::UnitRig>();

  UnitRigTest() {
    body.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    rig.body = &body;
    rig.leftFoot = &leftFoot;
    rig.rightFoot = &rightFoot;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(1.0 / 60);
  }
};

TEST_F(UnitRigTest, TheRigPosesItsPartsUntilOneIsDestroyedThenLeavesTheRestAlone) {
  Frames(10);
  const float breathed = body.transform().localPosition().y;
  EXPECT_NE(breathed, 0.6f) << "standing, it breathes";
  Frames(10);
  EXPECT_NE(body.transform().localPosition().y, breathed);

  // The rig holds the parts' transforms; a part destroyed on its own must not be written.
  engine::DestroyImmediate(leftFoot);
  const glm::vec3 held = body.transform().localPosition();
  Frames(5);
  EXPECT_EQ(body.transform().localPosition(), held);
  engine::DestroyImmediate(root);
  Frames(2);
}

}  // namespace unit_rig_test
