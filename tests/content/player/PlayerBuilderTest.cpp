/*
 * Checks the player from its design document to a running stage. The document tests read the
 * built-in JSON and then broken texts, which must fail with the file and the member named. The
 * template tests build the character beside a bare stage controller and step frames to measure its
 * parts, its resting fists and its punches. The last fixture builds a whole stage and checks the
 * camera, joystick and health bar. Both fixtures install an in-memory store before loading the
 * scene, and tests reach the player through the static instances that loading sets up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/DataError.h"
#include "content/player/PlayerBuilder.h"
#include "content/player/PlayerData.h"
#include "content/player/PlayerRig.h"
#include "content/stage/StageData.h"
#include "content/stage/StageScene.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "persistence/SaveLoadManager.h"
#include "player/MovementHandler.h"
#include "player/PlayerArm.h"
#include "player/PlayerAttackHandler.h"
#include "player/PlayerBehaviour.h"
#include "stage/InGameUI.h"

namespace content {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Only a label for error messages; the embedded file itself is looked up as "player/player.json",
// without the data folder.
constexpr const char* kFile = "data/player/player.json";

TEST(PlayerDesignTest, TheBuiltInDocumentReadsWhole) {
  const auto text = engine::FindEmbeddedFile("player/player.json");
  ASSERT_TRUE(text.has_value());
  const PlayerDesign design = ReadPlayerDesign(*text, kFile);
  EXPECT_GT(design.attackSpeed, 0.0f);
  EXPECT_GT(design.attackRange, design.takeDamageDistance);
  EXPECT_GE(design.segmentCount, 2);
  EXPECT_EQ(design.punchClips.size(), 3u);
  // The curve is an offset added to the punch's path, so it has to be zero at both ends for the
  // fist to leave the arm and arrive on target.
  EXPECT_NEAR(design.targetMoveCurve.Evaluate(0.0f), 0.0f, 1e-6f) << "the arc starts at the arm";
  EXPECT_NEAR(design.targetMoveCurve.Evaluate(1.0f), 0.0f, 1e-6f) << "and ends on the target";
}

TEST(PlayerDesignTest, AMalformedDocumentIsAnErrorNamingTheFileAndTheMember) {
  struct Case {
    const char* text;
    const char* member;
  };
  // The later cases fill in valid body, movement and attack values, so that the spoiled member is
  // the first thing wrong. A wrong type is to be reported even with the body absent, as the first
  // case shows. The cut-off text has no member to name, so it expects just the file's name.
  const Case cases[] = {
      {R"({"attack": {"attackSpeed": "fast"}})", "attack.attackSpeed"},
      {R"({"body": {"maxHP": 20, "takeDamageDistance": 1}, "movement": {"playArea": 10},
          "attack": {"attackRange": 3, "attackSpeed": 0}})",
       "attack.attackSpeed"},
      {R"({"body": {"maxHP": 0}})", "body.maxHP"},
      {R"({"body": {"maxHP": 20, "takeDamageDistance": 1}, "movement": {"playArea": 10},
          "attack": {"attackRange": 3, "attackSpeed": 2}, "arms": {"segmentCount": 1}})",
       "arms.segmentCount"},
      {R"({"body": {"maxHP": 20, "takeDamageDistance": 1}, "movement": {"playArea": 10},
          "attack": {"attackRange": 3, "attackSpeed": 2}, "arms": {"segmentCount": 8},
          "look": {"glove": "red"}})",
       "look.glove"},
      {R"({"body": {"collectXPCurve": [{"t": "zero"}]}})", "collectXPCurve"},
      {R"({"body": {)", "player.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ReadPlayerDesign(c.text, kFile);
      // Reached only when nothing was thrown; an exception of another type escapes the catch and
      // fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(kFile), std::string::npos) << message;
      EXPECT_NE(message.find(c.member), std::string::npos) << message;
    }
  }
}

// The character on its own, in a scene with just a stage controller.
class PlayerTemplateTest : public ::testing::Test {
 protected:
  // The store goes in before the scene loads, so whatever the player reads or saves on start meets
  // the in-memory one. The stage controller is created ahead of the player, and one frame then
  // runs before any test looks at the result.
  PlayerTemplateTest() {
    SaveLoadManager::UseStore(store.get());
    engine.scenes().Register(1, "template", [] {
      engine::CreateObject("stage").AddComponent<InGameUI>();
      MakePlayerTemplate(LoadPlayerDesign()).Instantiate();
    });
    engine.scenes().LoadNow(1);
    engine.RunFrame(kFrame);
  }
  // This body runs before the members are destroyed, so the save manager lets go of the store
  // while it still exists.
  ~PlayerTemplateTest() override { SaveLoadManager::UseStore(nullptr); }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
  // The straight distance from the arm's root bone to the last bone in its chain, not the length
  // along the chain, so a folded arm has a small reach.
  static float Reach(const PlayerArm& arm) {
    return glm::distance(arm.armBone->transform().position(),
                         arm.armBones.back()->transform().position());
  }

  engine::Engine engine;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
};

TEST_F(PlayerTemplateTest, TheCharacterIsWiredToItsOwnParts) {
  const PlayerDesign& design = LoadPlayerDesign();
  PlayerBehaviour& body = *PlayerBehaviour::instance;
  PlayerAttackHandler& attack = *PlayerAttackHandler::instance;
  MovementHandler& movement = *MovementHandler::instance;
  ASSERT_TRUE(body.anim);
  EXPECT_NE(&body.anim->sceneObject(), &body.sceneObject())
      << "the model must be a child, so hiding it at death keeps the body's routines";
  EXPECT_EQ(attack.BoneCount(), design.segmentCount);
  ASSERT_TRUE(attack.leftArm);
  EXPECT_EQ(attack.leftArm->armBones.size(), static_cast<size_t>(design.segmentCount));
  EXPECT_EQ(attack.powFX.size(), 3u);
  EXPECT_FLOAT_EQ(body.currentHP, design.maxHP);
  // The arrow's scale is the damage distance itself, so the marker on the ground follows the
  // design value.
  EXPECT_FLOAT_EQ(movement.dirArrow->transform().localScale().x, design.takeDamageDistance);
  EXPECT_EQ(body.sceneObject().layer(), GameLayers::kPlayer);
}

TEST_F(PlayerTemplateTest, AtRestTheFistsAreUpInFrontOfTheChest) {
  RunFrames(5);
  for (PlayerArm* arm : {PlayerAttackHandler::instance->rightArm.get(),
                         PlayerAttackHandler::instance->leftArm.get()}) {
    const glm::vec3 fist = arm->armBones.back()->transform().position();
    EXPECT_GT(fist.z, 0.15f);
    EXPECT_GT(fist.y, 0.9f);
    EXPECT_LT(Reach(*arm), 0.7f);
  }
}

TEST_F(PlayerTemplateTest, APunchAtTheAirStretchesTheRightArmThenTheLeft) {
  InGameUI::instance->levelStarted = true;
  PlayerAttackHandler& attack = *PlayerAttackHandler::instance;
  float rightReach = 0, leftReach = 0;
  bool leftStretchedFirst = false;
  // Ninety frames of a sixtieth make 1.5 seconds, which must be long enough for both arms to
  // punch.
  for (int i = 0; i < 90; ++i) {
    RunFrames(1);
    rightReach = std::max(rightReach, Reach(*attack.rightArm));
    // The threshold of 1.0 lies above the resting reach, which stays under 0.7. The right arm's
    // maximum is updated first, so the flag is set only if the left passes 1.0 while the right has
    // never got there.
    if (rightReach < 1.0f && Reach(*attack.leftArm) > 1.0f) leftStretchedFirst = true;
    leftReach = std::max(leftReach, Reach(*attack.leftArm));
  }
  EXPECT_FALSE(leftStretchedFirst);
  EXPECT_GT(rightReach, 0.6f * LoadPlayerDesign().attackRange);
  EXPECT_GT(leftReach, 0.6f * LoadPlayerDesign().attackRange);
}

// The player built into a real stage scene.
class PlayerInStageTest : public ::testing::Test {
 protected:
  PlayerInStageTest() {
    SaveLoadManager::UseStore(store.get());
    // The scene's builder keeps its context in the fixture, so tests can compare the stage's own
    // camera and joystick with what the player was given.
    engine.scenes().Register(1, "stage", [this] { stage = BuildStageScene(1); });
    engine.scenes().LoadNow(1);
    engine.RunFrame(kFrame);
  }
  ~PlayerInStageTest() override { SaveLoadManager::UseStore(nullptr); }

  engine::Engine engine;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
  StageContext stage;
};

TEST_F(PlayerInStageTest, TheCameraFollowsThePlayerAndTheBarShowsOnceTheStageStarts) {
  PlayerBehaviour& body = *PlayerBehaviour::instance;
  auto* rig = stage.camera->GetComponent<engine::CameraRig>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->followTarget.get(), MovementHandler::instance->positionFollower.get());
  EXPECT_EQ(MovementHandler::instance->joystick.get(), stage.joystick.get());
  ASSERT_TRUE(body.hpBarHolder);
  EXPECT_FALSE(body.hpBarHolder->activeSelf());

  InGameUI::instance->StartLevel();
  for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(body.hpBarHolder->activeSelf());
  // A quarter of full health goes, whatever the design sets: with 20 points the hit takes 5,
  // leaving 15 and a bar at 0.75.
  body.TakeDamage(body.maxHP * 0.25f, {});
  EXPECT_NEAR(body.hpBar->value(), 0.75f, 1e-4f);
}

}  // namespace
}  // namespace content
