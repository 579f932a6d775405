// The real stage scenes, played headless through the pointer and the keyboard: boot, tap to
// start, pause and its settings, the developer keys, next stage and retry.
#include "content/stage/StageScene.h"

#include "tests/content/stage/StageSceneFixture.h"

namespace {

using stage_scene_test::StageSceneTest;

TEST_F(StageSceneTest, AFreshInstallBootsIntoStageOneWaitingForATapWithMusic) {
  // Capturing starts before the boot, so the zero warnings below also cover the choice of stage:
  // an absent record opens stage 1 quietly, while a stored 0 is expected to warn.
  engine::ScopedLogCapture log;
  Boot();
  EXPECT_EQ(activeScene(), 1);
  EXPECT_EQ(ui().levelText->text, "STAGE 1");
  EXPECT_TRUE(ui().tapToStartPanel->activeInHierarchy());
  EXPECT_FALSE(ui().IsGameActive());
  ASSERT_NE(AudioManager::instance, nullptr);
  EXPECT_TRUE(AudioManager::instance->currentBackground.starts_with("backgroundMusic"));
  Run(1.0);
  EXPECT_FALSE(ui().IsGameActive()) << "nothing starts before the tap";

  StartPlaying();
  EXPECT_FALSE(ui().tapToStartPanel->activeSelf());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.Text();
}

// Stages 1 to 10 exist. The values 0 and 11 lie just outside that range and must fall back to
// stage 1 with a single warning.
TEST_F(StageSceneTest, BootOpensTheStoredStageAndADamagedOneOpensStageOneOnce) {
  const struct {
    int stored;
    int expected;
    int warnings;
  } cases[] = {{7, 7, 0}, {10, 10, 0}, {11, 1, 1}, {0, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The assignment frees the previous store, so UseStore has to follow before anything reads or
    // writes a save.
    store = engine::KeyValueStore::InMemory();
    SaveLoadManager::UseStore(store.get());
    SaveLoadManager::SetLastPlayedLevel(c.stored);
    engine::ScopedLogCapture log;
    Boot();
    // The extra time would let a second load or a repeated warning show up in the counts.
    Run(0.2);
    EXPECT_EQ(activeScene(), c.expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << log.Text();
    // The stage that was opened is also what stays stored: after the case of 11 the record reads
    // 1.
    EXPECT_EQ(SaveLoadManager::GetLastPlayedLevel(), c.expected);
  }
}

// Two numbers are kept apart: the scene index wraps from 10 to 1, while the number shown to the
// player goes on from 10 to 11.
TEST_F(StageSceneTest, CompletingTheLastStageLoadsStageOneShowingTheNextNumber) {
  // Held for the whole test; the C key used below to complete the stage is one of the developer
  // keys.
  const StageTest::DeveloperKeysOn developer;
  StoreProgress(10, 10);
  Boot();
  ASSERT_EQ(activeScene(), 10);
  ASSERT_EQ(ui().levelText->text, "STAGE 10");
  StartPlaying();

  PressKey(engine::Key::C);
  Run(0.3);
  ASSERT_TRUE(ui().levelCompletePanel->activeInHierarchy());
  WaitOutPressGuard();
  EXPECT_TRUE(ui().confettiRain->activeInHierarchy());
  EXPECT_FALSE(ui().pauseButton->activeInHierarchy());
  Tap("Next Button");
  // Checked straight after the tap, while ui() is still the finished stage's controller; after the
  // next 0.7 s it is the new one.
  EXPECT_TRUE(ui().transitionCircleAnim->GetBool("on"));
  Run(0.7);

  EXPECT_EQ(activeScene(), 1);
  EXPECT_EQ(ui().levelText->text, "STAGE 11");
  EXPECT_EQ(SaveLoadManager::GetLastPlayedLevel(), 1);
  EXPECT_FALSE(ui().levelFinished) << "a fresh controller";
}

TEST_F(StageSceneTest, RetryReloadsTheStageAndKeepsItsNumber) {
  const StageTest::DeveloperKeysOn developer;
  // The scene index and the displayed number differ, so a retry that mixed them up would show in
  // the checks at the end.
  StoreProgress(3, 5);
  Boot();
  StartPlaying();
  PressKey(engine::Key::F);
  Run(0.3);
  ASSERT_TRUE(ui().levelFailPanel->activeInHierarchy());
  WaitOutPressGuard();
  // The scene index is 3 before and after a retry, so the load count is what proves that the stage
  // was really rebuilt.
  const int loads = engine.scenes().loadsDone();
  Tap("Retry Button");
  Run(1.2);

  EXPECT_EQ(engine.scenes().loadsDone(), loads + 1);
  EXPECT_EQ(activeScene(), 3);
  EXPECT_EQ(ui().levelText->text, "STAGE 5");
  EXPECT_TRUE(ui().tapToStartPanel->activeInHierarchy());
}

TEST_F(StageSceneTest, RepeatedNextPressesStartOneLoad) {
  const StageTest::DeveloperKeysOn developer;
  StoreProgress(4, 4);
  Boot();
  StartPlaying();
  PressKey(engine::Key::C);
  Run(0.3);
  WaitOutPressGuard();
  const int loads = engine.scenes().loadsDone();
  // The three taps take six frames, and the later ones arrive while the first is still being
  // carried out. If each counted, the displayed number would go from 4 to 7 instead of 5.
  for (int i = 0; i < 3; ++i) Tap("Next Button");
  Run(1.0);

  EXPECT_EQ(engine.scenes().loadsDone(), loads + 1);
  EXPECT_EQ(activeScene(), 5);
  EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 5) << "one press counted";
}

// Two stops overlap here. StopGame brings the time scale to 0, PauseGame and ResumeGame come and
// go on top of it without changing that, and ContinueGame alone brings the scale back to 1.
TEST_F(StageSceneTest, PausingDuringASkillStopKeepsTimeStoppedUntilTheChoiceIsMade) {
  Boot();
  StartPlaying();
  // A level-up's skill offer stops play the way the skill manager does.
  ui().StopGame(false);
  Run(0.3);
  ASSERT_EQ(timeScale(), 0.0f);

  // While the game waits on the skill choice its press catcher covers the buttons, so the pause
  // comes from the controller's own calls (the buttons' wiring is tested with the settings).
  ui().PauseGame();
  EXPECT_TRUE(ui().pausePanel->activeInHierarchy());
  ui().ResumeGame();
  EXPECT_FALSE(ui().pausePanel->activeSelf()) << "closed at once while stopped";
  // Half a second gives a late resume the chance to restart time, which would break the two checks
  // that follow.
  Run(0.5);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_FALSE(ui().IsGameActive());

  ui().ContinueGame(true);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_TRUE(ui().IsGameActive());
}

// Works through real taps on the pause panel, so it covers the wiring of the controls as well as
// the settings they change.
TEST_F(StageSceneTest, ThePausePanelsControlsReachTheSettings) {
  Boot();
  StartPlaying();
  Tap("Pause Button");
  ASSERT_EQ(timeScale(), 0.0f);
  // The panel has just opened, and a tap made before the guard runs out would be swallowed.
  WaitOutPressGuard();

  // Dragging the volume to the left end silences every source and shows the "off" picture.
  const auto track = engine::RectOf(Find("Effects Slider")).ScreenCorners();
  // One pixel inside the left edge still has to give exactly 0, not a small remainder of volume.
  Tap(glm::vec2(track[0].x + 1.0f, (track[0].y + track[1].y) * 0.5f));
  EXPECT_EQ(SaveLoadManager::GetSoundVolume(), 0.0f);
  EXPECT_EQ(AudioManager::instance->volume, 0.0f);
  EXPECT_EQ(ui().soundIcon->sprite,
            engine::UserInterface().resources().BuiltinSprite(engine::SpriteShape::SoundOff));

  // The state is read first and then compared with its opposite, so the test does not depend on
  // the default setting.
  const bool haptics = SaveLoadManager::GetHapticState();
  const engine::SpritePtr fillBefore = ui().hapticFillImage->sprite;
  Tap("Vibration Toggle");
  EXPECT_EQ(SaveLoadManager::GetHapticState(), !haptics);
  EXPECT_NE(ui().hapticFillImage->sprite, fillBefore);

  // The scale is 0 while paused, so ending at 3 with the panel closed shows that the button sets
  // the speed and also lets play go on.
  for (int press = 0; press < 5; ++press) Tap("Time Scale Button");
  EXPECT_EQ(timeScale(), 3.0f);
  EXPECT_FALSE(ui().pausePanel->activeSelf());
}

// Two ways of earning are compared: Space credits 100 at once and in the store, while A credits
// its 100 when the flying icons arrive, for 200 in total.
TEST_F(StageSceneTest, CoinKeysCreditTheWalletAndShowItOnTheCounter) {
  const StageTest::DeveloperKeysOn developer;
  Boot();
  CurrenciesHandler* wallet = CurrenciesHandler::GetInstance();
  ASSERT_NE(wallet, nullptr);
  PressKey(engine::Key::Space);
  EXPECT_EQ(wallet->GetAmount(CurrencyTypes::Coins), 100);
  EXPECT_EQ(SaveLoadManager::GetCurrency("Coins"), 100);

  // The popped pieces fly to the counter as icons and credit the other hundred there.
  PressKey(engine::Key::A);
  EXPECT_EQ(wallet->GetAmount(CurrencyTypes::Coins), 100) << "nothing credited before arrival";
  // The limit of 400 frames makes a flight that does not end fail the balance check instead of
  // hanging the test.
  for (int frame = 0; frame < 400 && wallet->RunningRoutineCount() > 0; ++frame) {
    engine.RunFrame(kFrame);
  }
  EXPECT_EQ(wallet->GetAmount(CurrencyTypes::Coins), 200);
  EXPECT_EQ(wallet->currencies[0].amountText->text, "200");
}

TEST_F(StageSceneTest, TheJoystickFollowsADragThatStartsInTheLowerHalf) {
  Boot();
  StartPlaying();
  const auto* joystick = Find("Joystick Zone").GetComponent<engine::Joystick>();
  ASSERT_NE(joystick, nullptr);
  const glm::vec2 screen = engine::UserInterface().screenSize();
  // The stick answers presses at 0.2 and 0.45 of the height and ignores one at 0.7, which puts the
  // limit somewhere between the last two.
  const struct {
    float startHeight;  // fraction of the screen
    bool steers;
  } cases[] = {{0.2f, true}, {0.45f, true}, {0.7f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startHeight);
    const glm::vec2 start(screen.x * 0.5f, screen.y * c.startHeight);
    engine::Input().InjectPointerDown(start);
    // The press gets a frame of its own, so the drag of 200 to the right is measured from a start
    // that the joystick has already seen.
    engine.RunFrame(kFrame);
    engine::Input().InjectPointerMove(start + glm::vec2(200.0f, 0.0f));
    engine.RunFrame(kFrame);
    EXPECT_EQ(joystick->Direction().x > 0.5f, c.steers) << joystick->Direction().x;
    engine::Input().InjectPointerUp(start + glm::vec2(200.0f, 0.0f));
    engine.RunFrame(kFrame);
    // Release must bring the direction back to exactly zero, which also lets the next case start
    // from rest.
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
  }
}

TEST_F(StageSceneTest, ADamageTextShowsOnScreenOverItsWorldPointAndLeavesWithIt) {
  Boot();
  StartPlaying();
  const engine::Transform& layer = Find("World Texts").transform();
  // The layer is empty beforehand, so the single child found after the message has to be its
  // label.
  ASSERT_EQ(layer.childCount(), 0u);
  MessageManager::Instance->ShowMessage(MessageManager::DamageMessage(1.5f), Message::Type::Damage,
                                        std::nullopt, glm::vec3(0.0f, 1.0f, 0.0f), std::nullopt,
                                        std::nullopt, nullptr, 1.0f, nullptr, true);
  Run(0.1);
  ASSERT_EQ(layer.childCount(), 1u);
  const auto* shown = layer.GetChild(0).sceneObject().GetComponent<engine::TextLabel>();
  ASSERT_NE(shown, nullptr);
  // The damage of 1.5 is shown as 15: the text carries ten times the value.
  EXPECT_EQ(shown->text, "15");
  // Where the camera sees the text's world point, and that is near the middle of the stage.
  const engine::Transform& holder = Find("World Text Holder ").transform();
  ASSERT_EQ(holder.childCount(), 1u);
  const glm::vec3 expected =
      engine::Camera::main()->WorldToScreenPoint(holder.GetChild(0).position());
  const glm::vec3 at = layer.GetChild(0).position();
  EXPECT_NEAR(at.x, expected.x, 0.5f);
  EXPECT_NEAR(at.y, expected.y, 0.5f);
  const glm::vec2 screen = engine::UserInterface().screenSize();
  // The comparison above uses the same camera and would pass even if both points were off screen.
  // This one requires the label to lie within the middle half of the screen each way.
  EXPECT_NEAR(at.x, screen.x * 0.5f, screen.x * 0.25f);
  EXPECT_NEAR(at.y, screen.y * 0.5f, screen.y * 0.25f);
  // The text must be gone 0.9 s after it was asked for.
  Run(0.8);
  EXPECT_EQ(layer.childCount(), 0u) << "gone with its text";
}

// Loading must only read the balances. The count of committed writes is taken before and after the
// boot, and a file store is used so that real commits are counted.
TEST_F(StageSceneTest, StoredBalancesAreShownWithoutAStoreWriteAtStartUp) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("fistfall-stage-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder);
  store = engine::KeyValueStore::OpenFile(folder / "save.db");
  SaveLoadManager::UseStore(store.get());
  SaveLoadManager::SetLastPlayedLevel(2);
  SaveLoadManager::SetCurrency("Coins", 1234);
  SaveLoadManager::SetCurrency("Character1", 7);
  // Flushing first makes sure that the three records above are in the baseline and are not counted
  // against the boot.
  store->Flush();
  const uint64_t writes = store->WriterStats().committed;

  Boot();
  Run(0.5);
  store->Flush();

  EXPECT_EQ(activeScene(), 2);
  EXPECT_EQ(CurrenciesHandler::GetInstance()->GetAmount(CurrencyTypes::Character1), 7);
  // The counter shortens large balances: 1234 is shown as 1.2K.
  EXPECT_EQ(CurrenciesHandler::GetInstance()->currencies[0].amountText->text, "1.2K");
  EXPECT_EQ(store->WriterStats().committed, writes);

  // The order matters: let go of the store, close its file, then delete the folder, since some
  // platforms refuse to delete a file that is open.
  SaveLoadManager::UseStore(nullptr);
  store.reset();
  std::filesystem::remove_all(folder);
}

TEST_F(StageSceneTest, AreaBuildersFindTheManagersAndTheContextWhileTheSceneIsBuilt) {
  // What an area's builder sees when it runs at the end of the stage builder.
  struct Seen {
    bool ui = false, game = false, camera = false, audio = false, messages = false, wallet = false;
    content::StageContext stage;
  } seen;
  // Index 50 lies outside the stages' 1 to 10. LoadNow runs the builder before it returns, so the
  // local record is still alive when the lambda fills it.
  engine.scenes().Register(50, "probe", [&seen] {
    seen.stage = content::BuildStageScene(4);
    seen.ui = InGameUI::instance != nullptr;
    seen.game = GameManager::instance != nullptr;
    seen.camera = CameraHandler::instance != nullptr;
    seen.audio = AudioManager::instance != nullptr;
    seen.messages = MessageManager::Instance != nullptr;
    seen.wallet = CurrenciesHandler::GetInstance() != nullptr;
  });
  // Keeps the stored stage equal to the one being built, as it is after a normal boot.
  SaveLoadManager::SetLastPlayedLevel(4);
  engine.scenes().LoadNow(50);
  EXPECT_TRUE(seen.ui && seen.game && seen.camera && seen.audio && seen.messages && seen.wallet);
  EXPECT_EQ(seen.stage.stageNumber, 4);
  EXPECT_EQ(seen.stage.theme.ground, content::LoadStages().Stage(4).theme.ground);
  EXPECT_TRUE(seen.stage.canvas && seen.stage.hudLayer && seen.stage.joystick);
  // The two checks that follow go through this reference, so the test stops here if it is empty.
  ASSERT_TRUE(seen.stage.camera);
  EXPECT_NE(seen.stage.camera->GetComponent<engine::CameraRig>(), nullptr);
  EXPECT_NE(seen.stage.camera->GetComponentInChildren<engine::Camera>(), nullptr);
}

TEST_F(StageSceneTest, EveryStageBuildsCleanlyInItsOwnMood) {
  const content::StagesData& stages = content::LoadStages();
  ASSERT_EQ(stages.levelCountOfGame, 10);
  for (int stage = 1; stage <= stages.levelCountOfGame; ++stage) {
    SCOPED_TRACE(stage);
    SaveLoadManager::SetLastPlayedLevel(stage);
    engine::ScopedLogCapture log;
    // Loads the stage directly, without the boot scene, so that the captured log belongs to this
    // stage alone.
    engine.scenes().LoadNow(stage);
    Run(0.1);
    EXPECT_EQ(activeScene(), stage);
    EXPECT_EQ(engine::RenderScene().environment.skyTop, glm::vec3(stages.Stage(stage).theme.sky));
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0)
        << log.Text();
    // Comparing each stage with the earlier ones covers all 45 pairs of the ten stages.
    for (int other = 1; other < stage; ++other) {
      EXPECT_NE(stages.Stage(other).theme.ground, stages.Stage(stage).theme.ground) << other;
    }
  }
}

}  // namespace

namespace {

TEST_F(StageSceneTest, AStageDocumentWithAWrongMemberShowsTheErrorPanelInsteadOfAFight) {
  std::string groups(*engine::FindEmbeddedFile("tuning/enemyGroups.json"));
  // This text must match the embedded document to the letter, the value included. If it is not
  // found, find returns npos and replace throws, so a change of this tuning value has to be
  // repeated here.
  const std::string member = "\"enemyHP\": 0.25";
  groups.replace(groups.find(member), member.size(), "\"enemyHP\": \"lots\"");
  // The result is still well-formed JSON; just the type of one member is wrong. It is set before
  // Boot because the stage reads the document while it is being built.
  RemoteHelper::GetInstance().SetDocumentText(RemoteHelper::Document::EnemyGroups, groups);
  engine::ScopedLogCapture log;
  Boot();
  // The helper is shared by the whole program and would carry the bad text into later tests.
  // Resetting it now also gives the retry below a good document, while the stage already built
  // keeps its error panel.
  RemoteHelper::GetInstance().ResetDocuments();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();

  engine::SceneObject& panel = Find("Error Panel");
  EXPECT_TRUE(panel.activeInHierarchy());
  const auto* text = Find("Error Text").GetComponentInChildren<engine::TextLabel>();
  ASSERT_NE(text, nullptr);
  // The message has to name the faulty member, so that whoever edits the document can find it.
  EXPECT_NE(text->text.find("enemyHP"), std::string::npos) << text->text;
  EXPECT_EQ(engine::CurrentWorld().FindComponent<EnemyGroupers::EnemyGroupBehaviour>(), nullptr)
      << "no groups from a document that could not be read";
  // Retry rebuilds the stage, now with the good document.
  WaitOutPressGuard();
  Tap("Error Retry Button");
  Run(1.5);
  EXPECT_FALSE(Find("Error Panel").activeInHierarchy());
}

}  // namespace
