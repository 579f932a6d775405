// Which stage opens, and what the next-stage and retry controls load.
#include <gtest/gtest.h>

#include <optional>

#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "tests/stage/StageTestScene.h"

namespace StageTest {
namespace {

TEST_F(StageFlowTest, StartUpOpensTheStoredStageAndRepairsOneThatDoesNotExist) {
  const struct {
    std::optional<int> stored;  // none: a fresh install
    // The scene loaded first may differ from the stored one, and start-up must then move on by
    // itself. With 4 stored and scene 1 opened, scene 4 ends up active.
    int opened;
    int expectedScene;
    int expectedWarnings;
  } cases[] = {
      {std::nullopt, 1, 1, 0}, {4, 1, 4, 0}, {10, 1, 10, 0},
      {42, 3, 1, 1},           {0, 3, 1, 1}, {-5, 1, 1, 1},
  };
  // Stages run from 1 to 10, so 42, 0 and -5 are all replaced by stage 1 with one warning. For -5
  // scene 1 is already open, and the warning and the repaired store value are still expected.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or(-1000));
    // Assigning the new store destroys the previous case's store, to which SaveLoadManager was
    // given a plain pointer. The new one must therefore be handed over before anything is read or
    // saved.
    store = engine::KeyValueStore::InMemory();
    SaveLoadManager::UseStore(store.get());
    if (c.stored) SaveLoadManager::SetLastPlayedLevel(*c.stored);
    engine::ScopedLogCapture log;
    Open(c.opened);
    // Start-up may only request a scene load, so a few frames run to let it finish before the
    // active scene is checked.
    RunSeconds(0.1);
    EXPECT_EQ(activeScene(), c.expectedScene);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.expectedWarnings) << log.Text();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
    EXPECT_EQ(SaveLoadManager::GetLastPlayedLevel(), c.expectedScene);
    // The displayed number is stored apart from the scene, so it stays 1 even when scene 4 or 10
    // opens.
    EXPECT_EQ(ui().levelText->text, "STAGE 1");
    EXPECT_FALSE(engine.scenes().loadPending());
  }
}

TEST_F(StageFlowTest, AFreshInstallPlaysStageOneAndReportsItsStart) {
  Open(1);
  RunSeconds(0.1);
  // The one load is the one made by Open: start-up found the right scene and did not load it
  // again.
  EXPECT_EQ(engine.scenes().loadsDone(), 1);
  EXPECT_EQ(ui().levelText->text, "STAGE 1");
  EXPECT_FALSE(ui().IsGameActive());
  ui().StartLevel();
  EXPECT_TRUE(ui().IsGameActive());
  EXPECT_FALSE(ui().tapToStartPanel->activeSelf());
  ASSERT_FALSE(engine::Analytics().RecentLines().empty());
  EXPECT_NE(engine::Analytics().RecentLines().back().find(R"("event":"level_started","level":1)"),
            std::string::npos);
}

TEST_F(StageFlowTest, NextStageCyclesTheScenesWhileTheDisplayedNumberKeepsCounting) {
  const struct {
    int from;
    int displayed;
    // Scene 10 wraps to 1 while the label goes on from 10 to 11. The case with 27 shows that the
    // label is not derived from the scene: it becomes 28 beside scene 1.
    int expectedScene;
  } cases[] = {{4, 4, 5}, {kStageCount, kStageCount, 1}, {kStageCount, 27, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    StoreStage(c.from, c.displayed);
    Open(c.from);
    ASSERT_EQ(ui().levelText->text, InGameUI::StageLabel(c.displayed));
    const int loads = engine.scenes().loadsDone();
    ui().LoadNextLevel();
    EXPECT_TRUE(ui().transitionCircleAnim->GetBool("on"));
    // 27 frames stay below the 30 of the half-second wait. The next 12 bring the total to 39,
    // enough for the wait and the load.
    RunSeconds(0.45);
    EXPECT_EQ(engine.scenes().loadsDone(), loads) << "the transition gets half a second";
    RunSeconds(0.2);
    EXPECT_EQ(activeScene(), c.expectedScene);
    EXPECT_EQ(engine.scenes().loadsDone(), loads + 1);
    EXPECT_EQ(SaveLoadManager::GetLastPlayedLevel(), c.expectedScene);
    EXPECT_EQ(ui().levelText->text, InGameUI::StageLabel(c.displayed + 1));
  }
}

TEST_F(StageFlowTest, NextStageWaitsRealTimeEvenWhenPausedFirst) {
  StoreStage(2, 2);
  Open(2);
  ui().PauseGame();
  ui().LoadNextLevel();
  // Pausing had set the time scale to zero; asking for the next stage puts it back to one at once,
  // before any frame runs.
  EXPECT_EQ(timeScale(), 1.0f);
  RunSeconds(0.6);
  EXPECT_EQ(activeScene(), 3);
}

TEST_F(StageFlowTest, RestartReloadsTheSameStageWithTheSameNumber) {
  // Scene 3 with displayed number 5 keeps the two values apart, so a retry that mixed them up
  // would show.
  StoreStage(3, 5);
  Open(3);
  ui().StartLevel();
  ui().StartRoutine(ui().LevelFail());
  RunSeconds(0.3);
  const int loads = engine.scenes().loadsDone();
  ui().RestartLevel();
  // 54 frames are still short of a second; the 12 that follow make 1.1 seconds and must contain
  // the load.
  RunSeconds(0.9);
  EXPECT_EQ(engine.scenes().loadsDone(), loads) << "a retry waits a second of game time";
  RunSeconds(0.2);
  EXPECT_EQ(engine.scenes().loadsDone(), loads + 1);
  EXPECT_EQ(activeScene(), 3);
  EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 5);
  EXPECT_EQ(ui().levelText->text, "STAGE 5");
  EXPECT_FALSE(ui().levelFinished) << "the reloaded stage has a fresh controller";
}

TEST_F(StageFlowTest, RepeatedLoadPressesStartOneLoad) {
  StoreStage(2, 2);
  Open(2);
  const int loads = engine.scenes().loadsDone();
  ui().LoadNextLevel();
  ui().LoadNextLevel();
  // The first request wins. Were this retry obeyed, scene 2 would come back instead of scene 3,
  // and each extra next-stage press would raise the displayed number beyond 3.
  ui().RestartLevel();
  RunSeconds(0.3);
  ui().LoadNextLevel();
  // Two seconds outlast both the half-second transition and the one-second retry wait, so a second
  // load still queued would be counted.
  RunSeconds(2);
  EXPECT_EQ(engine.scenes().loadsDone(), loads + 1);
  EXPECT_EQ(activeScene(), 3);
  EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 3);
  EXPECT_EQ(SaveLoadManager::GetLastPlayedLevel(), 3);
}

}  // namespace
}  // namespace StageTest
