/*
 * Checks levelling, skill offers and pickups, from their data to a playable stage. The fixture
 * builds a small stage, runs BuildProgression on it and steps frames, sending taps through the
 * input service as a player would. Its tests follow one path: gems lie around the player,
 * collecting them raises the level and opens the skill panel, a tap takes a card, and a second
 * press resumes the game. The tests outside the fixture build the pickup templates directly and
 * feed broken documents to the parser.
 */
#include "content/DataError.h"
#include "content/progression/BuildProgression.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/progression/PickupTemplates.h"
#include "content/progression/ProgressionData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/input/InputService.h"
#include "engine/physics/Collider.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UserInterface.h"
#include "foundations/Helpers/GameLayers.h"
#include "persistence/SaveLoadManager.h"
#include "player/MovementHandler.h"
#include "player/PlayerAttackHandler.h"
#include "player/PlayerBehaviour.h"
#include "presentation/PressGuard.h"
#include "progression/SkillsHandler.h"
#include "progression/XPHandler.h"
#include "stage/InGameUI.h"
#include "tests/support/TestFrame.h"

namespace {

// What the stage builder makes before the area builders run: the stage controller, a canvas
// with a head-up layer, and (from the player's builder) the player.
void BuildStage() {
  engine::CreateObject("stage").AddComponent<InGameUI>();
  engine::SceneObject& body = engine::CreateObject("player");
  body.SetLayer(GameLayers::kPlayer);
  body.AddComponent<PlayerBehaviour>();
  body.AddComponent<MovementHandler>().player = &body;
  body.AddComponent<PlayerAttackHandler>().player = &body;

  // The canvas resolution equals the screen size the fixture sets, 1080 by 1920.
  engine::RectTransform& canvasRect = engine::CreateUiElement("Canvas");
  auto& canvas = canvasRect.sceneObject().AddComponent<engine::Canvas>();
  canvas.referenceResolution = {1080.0f, 1920.0f};
  engine::RectTransform& hud = engine::CreateUiElement("HUD", &canvasRect.transform());
  hud.Stretch();

  content::StageContext stage;
  stage.canvas = &canvas;
  stage.hudLayer = &hud.sceneObject();
  // Runs last, once the player's components and the two interface objects it is handed have been
  // made.
  content::BuildProgression(stage);
}

class BuildProgressionTest : public ::testing::Test {
 protected:
  // The store and the screen size are set before the scene loads, because building the stage may
  // already depend on them. The level is marked as started only after the first frame, so each
  // test begins in a running stage.
  BuildProgressionTest() {
    SaveLoadManager::UseStore(store.get());
    engine::UserInterface().SetScreenSize({1080, 1920});
    engine.scenes().Register(1, "stage", BuildStage);
    engine.scenes().LoadNow(1);
    engine.RunFrame(kFrame);
    InGameUI::instance->levelStarted = true;
  }
  ~BuildProgressionTest() override { SaveLoadManager::UseStore(nullptr); }

  // Tests the condition before each frame and once more after the last, so it returns without
  // stepping when the condition already holds. A condition that is never true turns it into a
  // plain wait. It takes a bare function pointer, so lambdas passed in cannot capture; they reach
  // state through static instances.
  bool RunUntil(bool (*done)(), double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      engine.RunFrame(kFrame);
    }
    return done();
  }
  // Press and release each get a frame of their own, so the interface sees the pointer go down
  // before it comes up.
  void TapAt(glm::vec2 point) {
    engine::Input().InjectPointerDown(point);
    engine.RunFrame(kFrame);
    engine::Input().InjectPointerUp(point);
    engine.RunFrame(kFrame);
  }
  // Corners 0 and 2 are opposite each other, so their midpoint is the centre: (100, 200) and (300,
  // 600) give (200, 400).
  static glm::vec2 CentreOf(const engine::SceneObject& object) {
    const auto corners = object.GetComponent<engine::RectTransform>()->ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
  }
  static bool PanelOpen() {
    return Skills::SkillsHandler::instance->selectSkillPanel->activeSelf();
  }

  // Declared first, so it is capturing before the engine exists and outlives it; errors logged
  // while the fixture builds the stage are counted too.
  engine::ScopedLogCapture log;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
  engine::Engine engine;
};

TEST_F(BuildProgressionTest, StageStartsWithGemsAroundThePlayerAndAnEmptyLevelBar) {
  XPHandler& xp = *XPHandler::instance;
  ASSERT_GE(xp.xpUnits.size(), 3u);
  int lying = 0;
  for (auto& unit : xp.xpUnits) {
    // A pool may hold empty slots, hence the null test; each gem on the ground adds one.
    for (const auto& gem : unit.pool) lying += gem && gem->IsLying();
  }
  EXPECT_EQ(lying, xp.spawnCount);
  // Without this the equality above would also pass with no gems at all, zero against zero.
  EXPECT_GT(lying, 0);
  ASSERT_TRUE(xp.levelText);
  EXPECT_EQ(xp.levelText->text, "1");
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(BuildProgressionTest, StartingGemsLevelThePlayerAndATapOnACardTakesItsSkill) {
  XPHandler::instance->CollectAllXPs();
  ASSERT_TRUE(RunUntil([] { return PanelOpen(); }, 4.0)) << "no offer after the starting gems";
  EXPECT_GE(XPHandler::instance->PlayerLevel(), 1);
  // Presses are held off for PressGuard::kSeconds, and the extra 0.05 keeps rounding to whole
  // frames from ending the wait early.
  RunUntil([] { return false; }, PressGuard::kSeconds + 0.05);  // the panel's entrance

  auto cards = Skills::SkillsHandler::instance->OfferCards();
  ASSERT_EQ(cards.size(), 3u);
  for (auto* card : cards) {
    EXPECT_FALSE(card->nameText->text.empty());
    EXPECT_FALSE(card->descriptionText->text.empty());
    EXPECT_TRUE(card->icon->sprite);
    EXPECT_EQ(card->levelText->text, "NEW!");
  }
  // The skill is remembered before the tap, so the test can follow it after the panel has closed
  // without relying on the card.
  Skills::Skill* picked = cards[1]->skill;
  TapAt(CentreOf(cards[1]->sceneObject()));
  RunUntil([] { return !PanelOpen(); }, 1.0);
  engine.RunFrame(kFrame);
  EXPECT_FALSE(PanelOpen());
  EXPECT_TRUE(InGameUI::instance->isGameStopped) << "the game resumes only on the next press";
  engine::SceneObject* hint = engine::CurrentWorld().FindObject("Press Catcher");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->activeSelf()) << "nothing tells the player to tap";
  // The guard applies again to the press that resumes the game, so the second tap waits as the
  // first one did.
  RunUntil([] { return false; }, PressGuard::kSeconds + 0.05);
  TapAt({540, 300});
  ASSERT_TRUE(RunUntil([] { return !InGameUI::instance->isGameStopped; }, 1.0));
  engine.RunFrame(kFrame);
  EXPECT_FALSE(hint->activeSelf());
  // Activation may take some frames after the game resumes; the loop allows up to 120 and stops as
  // soon as it happens.
  for (int i = 0; i < 120 && !picked->IsActivated; ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(picked->IsActivated);
  // Exactly one child shows that the tap took the chosen card's skill and nothing else.
  EXPECT_EQ(Skills::SkillsHandler::instance->passiveSkillHolder->transform().children().size(), 1u);
}

TEST(PickupTemplates, EveryPickupHasItsTypeTriggerAndOwnLook) {
  engine::Engine engine;
  const content::ProgressionData data = content::LoadProgressionData();
  const content::PickupTemplates templates =
      content::MakePickupTemplates(data.experience, data.pickups);
  ASSERT_GE(templates.gems.size(), 3u);
  // Holds a pointer into the templates object, which therefore has to outlive the list of cases.
  struct Case {
    const engine::TemplateOf<Currency3D>* made;
    Currency3D::Type type;
  };
  std::vector<Case> cases = {{&templates.coins, Currency3D::Type::money},
                             {&templates.health, Currency3D::Type::hp},
                             {&templates.bomb, Currency3D::Type::bomb},
                             {&templates.magnet, Currency3D::Type::magnet}};
  // Taken by reference so that the address is that of the stored gem template; a copy would leave
  // a dangling pointer after each turn.
  for (const auto& gem : templates.gems) cases.push_back({&gem, Currency3D::Type::xp});
  std::set<std::string> looks;
  for (const Case& c : cases) {
    Currency3D* pickup = c.made->Instantiate();
    ASSERT_NE(pickup, nullptr);
    SCOPED_TRACE(pickup->sceneObject().name());
    EXPECT_EQ(pickup->type, c.type);
    ASSERT_TRUE(pickup->_collider);
    EXPECT_TRUE(pickup->_collider->isTrigger());
    EXPECT_EQ(pickup->sceneObject().layer(), GameLayers::kPickup);
    const auto renderers = pickup->sceneObject().GetComponentsInChildren<engine::MeshRenderer>();
    ASSERT_FALSE(renderers.empty());
    // A look is its meshes and colours; no two pickups may look alike.
    std::string look;
    // Joins every mesh name with its red, green and blue, so a pure red part adds its name and
    // "1.0000000.0000000.000000;". Alpha is left out: two pickups that differ only in transparency
    // count as alike.
    for (const auto* renderer : renderers) {
      const glm::vec4 colour = renderer->sharedMaterial()->color;
      look += renderer->mesh()->name() + std::to_string(colour.r) + std::to_string(colour.g) +
              std::to_string(colour.b) + ";";
    }
    // insert() reports false when the text is already in the set, which exposes a second pickup
    // with the same look.
    EXPECT_TRUE(looks.insert(look).second) << "looks like another pickup";
  }
  // Compares addresses: asking for the xp type must return the first gem template itself, not a
  // copy.
  EXPECT_EQ(&templates.Of(Currency3D::Type::xp), &templates.gems.front());
}

// Indices in the expected paths count from zero, so the text "ten" in second place is
// neededXPs[1]. An empty list of needed XP is refused as well as a wrong type, a colour that is
// not in hex form and an unknown skill name.
TEST(ProgressionData, BrokenDocumentsNameTheFileAndMember) {
  struct Case {
    const char* text;
    const char* member;
  } cases[] = {
      {R"({ experience: { neededXPs: [], gems: [ { maxXP: 1, color: "#ffffff" } ] } })",
       "experience.neededXPs"},
      {R"({ experience: { neededXPs: [5, "ten"], gems: [ { maxXP: 1, color: "#ffffff" } ] } })",
       "experience.neededXPs[1]"},
      {R"({ experience: { neededXPs: [5], gems: [ { maxXP: 1, color: "blue" } ] } })",
       "experience.gems[0].color"},
      {R"({ experience: { neededXPs: [5], gems: [ { maxXP: 1, color: "#ffffff" } ] },
            skills: { firstSkill: "Everything" } })",
       "skills.firstSkill"},
  };
  for (const Case& c : cases) {
    try {
      content::ParseProgressionData(c.text, "progression/progression.json");
      ADD_FAILURE() << "read anyway: " << c.member;
    } catch (const content::DataError& error) {
      const std::string message = error.what();
      // Searching backwards from position 0 can match only at the very start, so the message must
      // begin with the file's name rather than just contain it.
      EXPECT_EQ(message.rfind("progression/progression.json", 0), 0u) << message;
      EXPECT_NE(message.find(c.member), std::string::npos) << message;
    }
  }
}

}  // namespace
