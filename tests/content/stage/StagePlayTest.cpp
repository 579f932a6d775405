// What a player meets in a real stage beyond the flow itself: offers that wait for the start,
// panels that let a stray tap pass, and the stage played by keys, gamepad and window events.
#include <gtest/gtest.h>

#include "progression/SkillsHandler.h"
#include "tests/content/stage/StageSceneFixture.h"

namespace {

using stage_scene_test::kFrame;
using stage_scene_test::StageSceneTest;

bool OfferShown() {
  auto* skills = Skills::SkillsHandler::instance;
  return skills && skills->selectSkillPanel && skills->selectSkillPanel->activeInHierarchy();
}

glm::vec2 FirstCardCentre() {
  const auto cards = Skills::SkillsHandler::instance->OfferCards();
  EXPECT_FALSE(cards.empty());
  const auto corners = engine::RectOf(cards.front()->sceneObject()).ScreenCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

class StagePlayTest : public StageSceneTest {
 protected:
  template <class Condition>
  bool RunUntil(Condition done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      engine.RunFrame(kFrame);
    }
    return done();
  }
  // A level-up as the experience counter reports it, until its offer is on screen.
  void OpenOffer() {
    Skills::SkillsHandler::instance->SetSkillSelectUI();
    ASSERT_TRUE(RunUntil(OfferShown, 3.0));
  }
};

TEST_F(StagePlayTest, AnOfferThatFallsDueBeforeTheStartOpensRightAfterTheTap) {
  Boot();
  Skills::SkillsHandler::instance->SetSkillSelectUI();
  Run(3.0);
  EXPECT_FALSE(OfferShown()) << "drawn over the start panel";
  EXPECT_FALSE(ui().isGameStopped);
  EXPECT_TRUE(ui().tapToStartPanel->activeInHierarchy());

  Tap(CentreOf("Tap To Start Panel") + glm::vec2(0.0f, -200.0f));
  ASSERT_TRUE(ui().levelStarted);
  EXPECT_TRUE(RunUntil(OfferShown, 0.1)) << "the offer due waits for the start, not longer";
}

TEST_F(StagePlayTest, AFreshOfferTakesNoPressForAMomentNorDoesTheWaitToContinue) {
  Boot();
  StartPlaying();
  OpenOffer();
  Tap(FirstCardCentre());
  EXPECT_TRUE(OfferShown()) << "a tap as the panel appears picked a card";
  Run(PressGuard::kSeconds);
  Tap(FirstCardCentre());
  ASSERT_TRUE(RunUntil([] { return !OfferShown(); }, 1.0)) << "no card taken once settled";

  Tap(glm::vec2(540.0f, 400.0f));
  EXPECT_TRUE(ui().isGameStopped) << "a quick second tap continued at once";
  Run(PressGuard::kSeconds);
  Tap(glm::vec2(540.0f, 400.0f));
  EXPECT_FALSE(ui().isGameStopped);
}

TEST_F(StagePlayTest, AnEndPanelTakesNoPressForAMomentAfterItAppears) {
  const struct {
    engine::Key key;
    const char* button;
  } cases[] = {{engine::Key::C, "Next Button"}, {engine::Key::F, "Retry Button"}};
  const StageTest::DeveloperKeysOn developer;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Boot();
    StartPlaying();
    PressKey(c.key);
    // The panel shows 0.2 s after the end; the tap lands right then.
    ASSERT_TRUE(RunUntil([this, &c] { return Find(c.button).activeInHierarchy(); }, 1.0));
    Tap(c.button);
    EXPECT_FALSE(ui().isLoading) << "the stray tap pressed the new panel's button";
    Run(PressGuard::kSeconds);
    Tap(c.button);
    EXPECT_TRUE(ui().isLoading);
    Run(1.5);
  }
}

}  // namespace
