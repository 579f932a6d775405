// Pause, the skill-choice stops and their ramps, and the fast-forward control.
#include <gtest/gtest.h>

#include "tests/stage/StageTestScene.h"

namespace StageTest {
namespace {

// Each test begins in a running stage: the scene is open, its first frame is done and StartLevel
// has been called, so IsGameActive changes only through the calls under test.
class StageTimeTest : public StageFlowTest {
 protected:
  void SetUp() override {
    Open(1);
    ui().StartLevel();
  }
  float fixedStep() const { return engine::Time().fixedDeltaTime(); }
};

TEST_F(StageTimeTest, StopGameRampReachesZeroInAFifthOfASecondOfRealTime) {
  ui().StopGame(false);
  EXPECT_TRUE(ui().isGameStopped);
  EXPECT_FALSE(ui().IsGameActive());
  // The ramp is timed on the unscaled clock, because the scaled one slows down with the very value
  // being changed.
  const double start = engine::Time().unscaledTime();
  float previous = timeScale();
  // The scale has already dropped below one when StopGame returns, before another frame runs.
  EXPECT_LT(previous, 1.0f);
  // The one-second limit ends the loop if the ramp never reaches zero, so the test fails instead
  // of hanging.
  while (timeScale() > 0 && engine::Time().unscaledTime() - start < 1) {
    engine.RunFrame(kFrame);
    EXPECT_LE(timeScale(), previous);
    // The physics step shrinks with the time scale: at a scale of 0.5 it is 0.01 seconds.
    EXPECT_FLOAT_EQ(fixedStep(), 0.02f * timeScale());
    previous = timeScale();
  }
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_NEAR(engine::Time().unscaledTime() - start, 0.2, kFrame + 1e-6);
  RunSeconds(0.5);
  EXPECT_EQ(timeScale(), 0.0f);

  ui().ContinueGame(false);
  EXPECT_FALSE(ui().isGameStopped);
  RunSeconds(0.1);
  // Halfway through the fifth of a second the scale should be near one half; the tolerance allows
  // for about one frame of drift.
  EXPECT_NEAR(timeScale(), 0.5f, 0.1f);
  RunSeconds(0.15);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(fixedStep(), 0.02f);
}

TEST_F(StageTimeTest, ANewStopOrContinueCancelsTheRunningRamp) {
  ui().StopGame(false);
  RunSeconds(0.05);
  ui().ContinueGame(true);
  EXPECT_EQ(timeScale(), 1.0f);
  // The wait is twice the length of a ramp, so an old ramp that was still running would have
  // pulled the scale away by now.
  RunSeconds(0.4);
  EXPECT_EQ(timeScale(), 1.0f) << "the stop ramp still wrote";

  ui().ContinueGame(false);
  RunSeconds(0.05);
  ui().StopGame(true);
  RunSeconds(0.4);
  EXPECT_EQ(timeScale(), 0.0f) << "the continue ramp still wrote";
}

TEST_F(StageTimeTest, PausingDuringASkillChoiceKeepsTimeStoppedUntilTheChoiceIsMade) {
  // With false, the pause lands halfway through the 0.2-second stop ramp. Neither the rest of that
  // ramp nor ResumeGame may then lift the scale above zero.
  for (const bool immediate : {true, false}) {
    SCOPED_TRACE(immediate);
    ui().StopGame(immediate);
    RunSeconds(0.1);
    ui().PauseGame();
    EXPECT_TRUE(ui().pausePanel->activeSelf());
    EXPECT_EQ(timeScale(), 0.0f);
    ui().ResumeGame();
    EXPECT_FALSE(ui().pausePanel->activeSelf()) << "closed at once while stopped";
    RunSeconds(1);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(ui().isGameStopped);
    EXPECT_FALSE(ui().IsGameActive());
    ui().ContinueGame(true);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(ui().IsGameActive());
  }
}

TEST_F(StageTimeTest, ResumingAnUnstoppedGameRestoresTimeAndClosesThePanelAFifthLater) {
  ui().PauseGame();
  EXPECT_FALSE(ui().IsGameActive());
  EXPECT_EQ(fixedStep(), 0.0f);
  ui().ResumeGame();
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_TRUE(ui().IsGameActive());
  // The panel is still open after 9 frames and closed after 15, which brackets the 0.2 seconds,
  // while time itself runs again at once.
  RunSeconds(0.15);
  EXPECT_TRUE(ui().pausePanel->activeSelf());
  RunSeconds(0.1);
  EXPECT_FALSE(ui().pausePanel->activeSelf());
}

TEST_F(StageTimeTest, TheFifthFastForwardPressTriplesTime) {
  ui().PauseGame();
  for (int press = 1; press <= 4; ++press) ui().IncreaseTimeScale();
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_EQ(ui().timescalePressCount, 4);
  // Four presses only count up and leave the pause alone. The fifth sets the scale to 3, with a
  // fixed step of 0.02 * 3 = 0.06, and starts the count again.
  ui().IncreaseTimeScale();
  EXPECT_EQ(timeScale(), 3.0f);
  EXPECT_FLOAT_EQ(fixedStep(), 0.06f);
  EXPECT_EQ(ui().timescalePressCount, 0);
  EXPECT_FALSE(ui().pausePanel->activeSelf());
  EXPECT_TRUE(ui().levelPaused);
}

TEST_F(StageTimeTest, WaitForGameActsOnceTheGameIsActive) {
  int acted = 0;
  ui().PauseGame();
  // The routine starts while the game is paused, so it has to keep checking on later frames. After
  // acting once it must end, which the second wait confirms.
  ui().StartRoutine(ui().WaitForGame([&acted] { ++acted; }));
  RunSeconds(0.2);
  EXPECT_EQ(acted, 0);
  ui().ResumeGame();
  RunSeconds(0.1);
  EXPECT_EQ(acted, 1);
  RunSeconds(0.1);
  EXPECT_EQ(acted, 1);
}

}  // namespace
}  // namespace StageTest
