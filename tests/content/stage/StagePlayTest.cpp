// What a player meets in a real stage beyond the flow itself: offers that wait for the start,
// panels that let a stray tap pass, and the stage played by keys, gamepad and window events.
#include <gtest/gtest.h>

#include "content/stage/FightFeedback.h"
#include "content/stage/RunSummary.h"
#include "enemies/Boss/BossBehaviour.h"
#include "engine/audio/AudioService.h"
#include "engine/json/Json.h"
#include "engine/ui/Slider.h"
#include "persistence/PlayerSettings.h"
#include "player/MovementHandler.h"
#include "player/PlayerBehaviour.h"
#include "progression/SkillsHandler.h"
#include "stage/RunStatistics.h"
#include "tests/content/stage/StageSceneFixture.h"

namespace {

using stage_scene_test::StageSceneTest;

// Plays the booted stage through taps, keys and injected focus, then reads the result from the
// game's static instances and from scene objects found by name. Most tests follow one path: Boot
// loads the stage, StartPlaying begins the run, and OpenOffer or a key brings up a panel. A panel
// that has just appeared ignores taps for PressGuard::kSeconds, so a test that means to press one
// waits that long first. Saved settings and static flags can outlast a stage, so tests that change
// them check or restore them.
bool OfferShown() {
  auto* skills = Skills::SkillsHandler::instance;
  return skills && skills->selectSkillPanel && skills->selectSkillPanel->activeInHierarchy();
}

// Corners 0 and 2 lie diagonally opposite, so their average is the centre. An offer has to be on
// screen when this is called.
glm::vec2 FirstCardCentre() {
  const auto cards = Skills::SkillsHandler::instance->OfferCards();
  EXPECT_FALSE(cards.empty());
  const auto corners = engine::RectOf(cards.front()->sceneObject()).ScreenCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

class StagePlayTest : public StageSceneTest {
 protected:
  // Tests the condition before each frame and once after the last, so the condition may be called
  // many times and must not change anything.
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
    // Call this after the run has started, since an offer due earlier is held back. A failed
    // ASSERT here leaves only this helper; the calling test carries on.
    Skills::SkillsHandler::instance->SetSkillSelectUI();
    ASSERT_TRUE(RunUntil(OfferShown, 3.0));
  }
};

TEST_F(StagePlayTest, AnOfferThatFallsDueBeforeTheStartOpensRightAfterTheTap) {
  Boot();
  Skills::SkillsHandler::instance->SetSkillSelectUI();
  // OpenOffer allows the same 3 s for an offer to appear in a running game, so its absence here
  // means it is held back and not merely late.
  Run(3.0);
  EXPECT_FALSE(OfferShown()) << "drawn over the start panel";
  EXPECT_FALSE(ui().isGameStopped);
  EXPECT_TRUE(ui().tapToStartPanel->activeInHierarchy());

  Tap(CentreOf("Tap To Start Panel") + glm::vec2(0.0f, -200.0f));
  ASSERT_TRUE(ui().levelStarted);
  // The limit of 0.1 s is far below the 3 s a new offer may take, which shows that the waiting
  // offer was released by the start.
  EXPECT_TRUE(RunUntil(OfferShown, 0.1)) << "the offer due waits for the start, not longer";
}

TEST_F(StagePlayTest, AFreshOfferTakesNoPressForAMomentNorDoesTheWaitToContinue) {
  Boot();
  StartPlaying();
  OpenOffer();
  // Tapped with no wait after the offer appears, so this one falls inside the guard time and must
  // be ignored.
  Tap(FirstCardCentre());
  EXPECT_TRUE(OfferShown()) << "a tap as the panel appears picked a card";
  Run(PressGuard::kSeconds);
  Tap(FirstCardCentre());
  ASSERT_TRUE(RunUntil([] { return !OfferShown(); }, 1.0)) << "no card taken once settled";

  // Picking a card leaves the game stopped until a further press continues it. That wait has a
  // guard time of its own, which starts afresh after the pick.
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
  // Keeps the developer keys on for this scope. C ends the run as cleared and F as failed, which
  // brings up the panel with the button under test.
  const StageTest::DeveloperKeysOn developer;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Boot();
    StartPlaying();
    PressKey(c.key);
    // The panel shows 0.2 s after the end; the tap lands right then.
    ASSERT_TRUE(RunUntil([this, &c] { return Find(c.button).activeInHierarchy(); }, 1.0));
    Tap(c.button);
    // isLoading is the sign that the button worked, since both buttons load a stage.
    EXPECT_FALSE(ui().isLoading) << "the stray tap pressed the new panel's button";
    Run(PressGuard::kSeconds);
    Tap(c.button);
    EXPECT_TRUE(ui().isLoading);
    // Lets the load that the button began finish before the next row boots again.
    Run(1.5);
  }
}

// Card numbers count from zero while the digit keys count from one, so Digit2 picks card 1. Focus
// starts on card 0: two steps right reach card 2, and one step left wraps round to card 2 as well.
TEST_F(StagePlayTest, KeysPickTheCardTheyName) {
  const struct {
    std::vector<engine::Key> keys;
    size_t card;
  } cases[] = {
      {{engine::Key::Digit2}, 1},
      {{engine::Key::Digit3}, 2},
      {{engine::Key::Enter}, 0},  // the default, framed one
      {{engine::Key::Right, engine::Key::Right, engine::Key::Space}, 2},
      {{engine::Key::Left, engine::Key::Enter}, 2},  // round from the first to the last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    Boot();
    StartPlaying();
    OpenOffer();
    Run(PressGuard::kSeconds);
    const auto cards = Skills::SkillsHandler::instance->OfferCards();
    ASSERT_EQ(cards.size(), 3u);
    // Taken while the offer is open; the skill itself is checked later, after the panel has gone.
    Skills::Skill* wanted = cards[c.card]->skill;
    for (engine::Key key : c.keys) PressKey(key);
    ASSERT_TRUE(RunUntil([] { return !OfferShown(); }, 1.0));
    Run(PressGuard::kSeconds);
    PressKey(engine::Key::Enter);
    EXPECT_FALSE(ui().isGameStopped) << "Enter continues";
    // Activation may come after play continues, so it is given up to 2 s.
    EXPECT_TRUE(RunUntil([wanted] { return wanted->IsActivated; }, 2.0));
  }
}

TEST_F(StagePlayTest, EscapePAndStartOpenAndCloseThePausePanel) {
  Boot();
  StartPlaying();
  for (const engine::Key key : {engine::Key::Escape, engine::Key::P}) {
    SCOPED_TRACE(static_cast<int>(key));
    PressKey(key);
    EXPECT_TRUE(ui().levelPaused);
    EXPECT_TRUE(ui().pausePanel->activeInHierarchy());
    EXPECT_EQ(timeScale(), 0.0f);
    // Sent straight after the first press with no wait for the guard, so a key has to be able to
    // close the panel it has just opened.
    PressKey(key);
    Run(0.3);
    EXPECT_FALSE(ui().levelPaused);
    EXPECT_FALSE(ui().pausePanel->activeSelf());
    EXPECT_TRUE(ui().IsGameActive());
  }
  // While a skill choice has stopped play its own panel is up: the key leaves it alone.
  OpenOffer();
  PressKey(engine::Key::Escape);
  EXPECT_FALSE(ui().levelPaused);
}

TEST_F(StagePlayTest, GoingAwayPausesAndMutesAndComingBackDoesNotResume) {
  Boot();
  StartPlaying();
  // Goes straight into the input service, so this covers the game's reaction to focus without any
  // window event.
  engine::Input().InjectFocus(false);
  Run(0.1);
  EXPECT_TRUE(ui().levelPaused);
  EXPECT_TRUE(ui().pausePanel->activeInHierarchy());
  EXPECT_TRUE(engine::Audio().muted());
  engine::Input().InjectFocus(true);
  // A full second gives a resume by itself time to show up.
  Run(1.0);
  EXPECT_TRUE(ui().levelPaused);
  EXPECT_FALSE(engine::Audio().muted());
  // The resume button is the panel's default: Enter presses it.
  PressKey(engine::Key::Enter);
  Run(0.3);
  EXPECT_TRUE(ui().IsGameActive());
}

TEST_F(StagePlayTest, EverySwitchOfThePausePanelShowsAndStoresItsPress) {
  // Pairs each switch with the function that reads its stored value. A switch added to the panel
  // needs a row here, or the count below fails.
  const struct {
    const char* toggle;
    bool (*stored)();
  } switches[] = {
      {"Vibration Toggle", SaveLoadManager::GetHapticState},
      {"Screen shake Toggle", PlayerSettings::GetScreenShake},
      {"Damage numbers Toggle", PlayerSettings::GetDamageNumbers},
  };
  Boot();
  StartPlaying();
  PressKey(engine::Key::Escape);
  WaitOutPressGuard();
  // Every switch on the panel is one of these: none that changes nothing.
  int shown = 0;
  for (auto* image : ui().pausePanel->GetComponentsInChildren<engine::Image>()) {
    const std::string& name = image->sceneObject().name();
    // Only the image on the switch object itself has a name with this ending, so other images
    // inside the panel are not counted.
    if (name.ends_with(" Toggle")) ++shown;
  }
  EXPECT_EQ(shown, static_cast<int>(std::size(switches)));
  for (const auto& s : switches) {
    SCOPED_TRACE(s.toggle);
    // Read rather than assumed, so the row works whichever way the setting starts out.
    const bool before = s.stored();
    engine::Image* fill = Find(s.toggle).GetComponent<engine::Image>();
    // Sprites are compared by pointer, so switching back must bring the same sprite object again
    // and not an equal copy.
    const engine::SpritePtr look = fill->sprite;
    Tap(s.toggle);
    EXPECT_EQ(s.stored(), !before);
    EXPECT_NE(fill->sprite, look) << "the press changed nothing to see";
    Tap(s.toggle);
    EXPECT_EQ(s.stored(), before);
    EXPECT_EQ(fill->sprite, look);
  }
}

TEST_F(StagePlayTest, TheSettingsReachTheGameAndOutliveTheStage) {
  Boot();
  StartPlaying();
  PressKey(engine::Key::Escape);
  WaitOutPressGuard();
  const auto track = engine::RectOf(Find("Music Slider")).ScreenCorners();
  // Corners 0 and 1 are the ends of the track's left edge. The tap lands one unit inside it at
  // half height, which is the slider's zero end.
  Tap(glm::vec2(track[0].x + 1.0f, (track[0].y + track[1].y) * 0.5f));
  EXPECT_EQ(PlayerSettings::GetMusicVolume(), 0.0f);
  EXPECT_GT(SaveLoadManager::GetSoundVolume(), 0.5f) << "the effects keep theirs";
  for (const auto& sound : AudioManager::instance->sounds) {
    if (AudioManager::IsMusic(sound)) {
      EXPECT_EQ(sound.source->volume(), 0.0f) << sound.name;
    }
  }
  Tap("Screen shake Toggle");
  Tap("Damage numbers Toggle");
  // The checks that follow mean something only with both settings off, so the test stops here if a
  // tap did not take.
  ASSERT_FALSE(PlayerSettings::GetScreenShake());
  ASSERT_FALSE(PlayerSettings::GetDamageNumbers());
  PressKey(engine::Key::Escape);
  Run(0.3);

  CameraHandler::instance->Shake(0.5f, 3.0f, 3.0f);
  // The shake was asked for with non-zero strength, so a gain of 0 shows that the setting held it
  // back.
  EXPECT_EQ(CameraHandler::instance->virtualCamera->noise.amplitudeGain, 0.0f);
  const engine::Transform& texts = Find("World Texts").transform();
  MessageManager::Instance->ShowMessage(MessageManager::DamageMessage(1.5f), Message::Type::Damage,
                                        std::nullopt, glm::vec3(0.0f, 1.0f, 0.0f), std::nullopt,
                                        std::nullopt, nullptr, 1.0f, nullptr, true);
  Run(0.1);
  EXPECT_EQ(texts.childCount(), 0) << "no damage numbers when they are off";

  // The next stage's panel shows what is stored.
  ui().RestartLevel();
  // The restart builds a new stage, so the slider is fetched again through ui() and shows what was
  // read from the store.
  Run(1.5);
  EXPECT_FLOAT_EQ(ui().musicSlider->value(), 0.0f);
}

TEST_F(StagePlayTest, EveryBarOfTheHeadUpDisplayMovesAndTheBossBarSaysWhatItCounts) {
  Boot();
  StartPlaying();
  Run(3.0);
  int bars = 0;
  for (auto* bar : Find("HUD").GetComponentsInChildren<engine::Slider>()) {
    // Hidden bars are passed over because they have nothing to show yet. The count after the loop
    // keeps the test from passing when no bar is visible at all.
    if (!bar->sceneObject().activeInHierarchy()) continue;
    ++bars;
    EXPECT_GT(bar->value(), 0.0f) << bar->sceneObject().name() << " is never driven";
  }
  EXPECT_GE(bars, 1);
  const auto* mark = Find("Boss Mark Text").GetComponent<engine::TextLabel>();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->text, "BOSS");
}

TEST_F(StagePlayTest, TheGameHidesTheSystemPointerWhileItsHandShows) {
  Boot();
  EXPECT_TRUE(engine::Input().systemCursorHidden());
  engine.scenes().LoadNow(content::kBootSceneIndex);
  // This scene holds one empty object, so nothing in it can keep the system pointer hidden.
  engine.scenes().Register(60, "no hand", [] { engine::CreateObject("empty"); });
  engine.scenes().LoadNow(60);
  Run(0.1);
  EXPECT_FALSE(engine::Input().systemCursorHidden()) << "a scene without the hand";
}

// A clear earns one star, health of at least half another, and a boss fight of at most 60 s the
// third. The rows sit on both sides of the limits: 0.5 counts and 0.49 does not, 60 counts and 61
// does not. Without a clear the result is 0, however good the rest.
TEST(RunSummaryTest, StarsCountTheClearHealthLeftAndAQuickBossFight) {
  const struct {
    bool cleared;
    float health;
    double bossSeconds;
    int stars;
  } cases[] = {{false, 1.0f, 10, 0}, {true, 0.1f, 200, 1}, {true, 0.5f, 200, 2},
               {true, 0.2f, 60, 2},  {true, 0.9f, 30, 3},  {true, 0.49f, 61, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(content::RunSummary::Stars(c.cleared, c.health, c.bossSeconds), c.stars)
        << c.cleared << " " << c.health << " " << c.bossSeconds;
  }
  // 245.4 s is 4 minutes and 5.4 s; the fraction is dropped and the seconds are padded to two
  // digits.
  EXPECT_EQ(content::RunSummary::Clock(245.4), "4:05");
}

TEST_F(StagePlayTest, TheEndPanelsSumUpTheRun) {
  const StageTest::DeveloperKeysOn developer;
  const struct {
    engine::Key key;
    const char* panel;
    bool stars;
  } cases[] = {{engine::Key::C, "Level Complete Panel", true},
               {engine::Key::F, "Level Fail Panel", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    Boot();
    StartPlaying();
    Run(2.0);
    // A reference to the live tally, written after 2 s of play so that earlier kills or hits
    // cannot disturb the expected text. The time is left as the game counted it.
    RunStatistics& tally = RunStatistics::Current();
    tally.kills = 321;
    tally.coinsEarned = 45;
    tally.damageTaken = 67.4f;
    PressKey(c.key);
    ASSERT_TRUE(RunUntil([&c] { return Find(c.panel).activeInHierarchy(); }, 1.0));
    engine::SceneObject& panel = Find(c.panel);
    const engine::TextLabel* values = nullptr;
    // Searching from the shown panel makes sure that the label found belongs to it.
    for (auto* label : panel.GetComponentsInChildren<engine::TextLabel>()) {
      if (label->sceneObject().name() == "Summary Values") values = label;
    }
    ASSERT_NE(values, nullptr) << "on the shown panel";
    EXPECT_EQ(values->text, "0:02\n321\n1\n+45\n67") << "time, kills, level, coins, damage";
    const content::RunSummary summary = content::CollectRunSummary(c.stars);
    EXPECT_NEAR(summary.secondsSurvived, 2.0, 0.1);
    // A boss time of zero is within the 60 s limit, so a clear at full health earns all three
    // stars.
    EXPECT_EQ(summary.stars, c.stars ? 3 : 0) << "full health, no boss time";
  }
}

TEST_F(StagePlayTest, LowHealthTurnsTheBarRedAndWarnsAndEveryHitFlashesTheEdges) {
  Boot();
  StartPlaying();
  Run(0.5);
  auto* feedback = engine::CurrentWorld().FindComponent<content::FightFeedback>();
  ASSERT_NE(feedback, nullptr);
  PlayerBehaviour& player = *PlayerBehaviour::instance;
  const engine::Image& fill = *player.hpBar->fillRect->sceneObject().GetComponent<engine::Image>();
  const glm::vec4 healthy = fill.color;
  EXPECT_FALSE(Find("Low Health Warning").activeSelf());

  // Checked after a single frame because the flash starts fading at once; a second later the edge
  // must be fully clear.
  player.TakeDamage(1.0f, player.transform().position());
  engine.RunFrame(kFrame);
  EXPECT_GT(feedback->flash(), 0.5f) << "a hit flashes the screen's edge";
  EXPECT_GT(feedback->edges.front()->color.a, 0.1f);
  Run(1.0);
  EXPECT_EQ(feedback->edges.front()->color.a, 0.0f) << "and the flash fades";

  // Set directly instead of through TakeDamage, so the health is exactly a fifth of the maximum.
  player.currentHP = player.maxHP * 0.2f;
  Run(0.1);
  EXPECT_TRUE(feedback->lowHealth());
  EXPECT_TRUE(Find("Low Health Warning").activeSelf());
  EXPECT_GT(fill.color.r, 0.8f);
  EXPECT_LT(fill.color.g, 0.3f) << "red when low";
  EXPECT_NE(fill.color, healthy);
  player.currentHP = player.maxHP;
  Run(0.1);
  EXPECT_FALSE(Find("Low Health Warning").activeSelf());
  EXPECT_EQ(fill.color, healthy);
}

TEST_F(StagePlayTest, AnArrowPointsAtTheBossWhileItIsOffScreenAndItsBarCarriesItsName) {
  // Works on a copy of the embedded document with each boss starting at 1 s. The override has to
  // be in place before Boot so that the stage reads it.
  std::string bosses(*engine::FindEmbeddedFile("tuning/bosses.json"));
  engine::json::Json document = engine::json::Json::parse(bosses);
  for (auto& [key, boss] : document.items()) boss["startTime"] = 1.0;
  RemoteHelper::GetInstance().SetDocumentText(RemoteHelper::Document::Bosses, document.dump());
  Boot();
  StartPlaying();
  ASSERT_TRUE(RunUntil([] { return Enemy::Boss::BossBehaviour::IsBossActive; }, 5.0));
  // Gives the boss time to arrive in view, which the hidden arrow below depends on.
  Run(2.5);
  // The override would otherwise stay in the shared helper and bring bosses early in later tests.
  RemoteHelper::GetInstance().ResetDocuments();
  auto& boss = *engine::CurrentWorld().FindComponent<Enemy::Boss::BossBehaviour>();
  const auto* caption = Find("Boss Caption").GetComponent<engine::TextLabel>();
  EXPECT_NE(caption->text, "BOSS") << "named like the boss";
  EXPECT_EQ(caption->text, "BOSS BRUISER");
  engine::SceneObject& arrow = Find("Boss Arrow");
  EXPECT_FALSE(arrow.activeSelf()) << "the boss is in view";

  const struct {
    glm::vec3 offset;
    float degrees;  // where the arrow points on screen, 0 = right, 90 = up
  } cases[] = {{{40, 0, 0}, 0.0f}, {{-40, 0, 0}, 180.0f}};
  for (const auto& c : cases) {
    // Stops the attack routine first, so it cannot move the boss away from where the next line
    // puts it.
    boss.attackEnum.Stop();
    boss.Body().SetPosition(MovementHandler::instance->PlayerPosition() + c.offset);
    Run(0.1);
    ASSERT_TRUE(arrow.activeSelf()) << c.offset.x;
    const float angle = arrow.transform().localEulerAngles().z;
    // The remainder folds the difference into -180 to 180, so an angle of 350 against 0 counts as
    // -10 and passes the 25 degree tolerance.
    EXPECT_NEAR(std::remainder(angle - c.degrees, 360.0f), 0.0f, 25.0f) << angle;
  }
  // A static flag outlives the stage, so it is cleared here to keep a later test from starting
  // with a boss marked active.
  Enemy::Boss::BossBehaviour::IsBossActive = false;
}

}  // namespace
