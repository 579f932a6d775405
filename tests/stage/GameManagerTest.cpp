/*
 * Checks the game manager's lifetime as the shared instance, its enemy health multiplier and its
 * timer bar. Each test gets a fresh engine and manager, sets the manager's public fields and reads
 * the outcome from a return value, the log or the slider.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "stage/GameManager.h"

namespace {

struct GameManagerTest : ::testing::Test {
  engine::Engine engine;
  GameManager& manager = engine::CreateObject("game manager").AddComponent<GameManager>();
};

TEST_F(GameManagerTest, RegistersAsTheInstanceWhileItLives) {
  EXPECT_EQ(GameManager::instance, &manager);
  engine::DestroyImmediate(manager.sceneObject());
  EXPECT_EQ(GameManager::instance, nullptr);
}

TEST_F(GameManagerTest, TheHealthMultiplierIsTheLevelsEntryClampedToTheTable) {
  manager.enemyHPMultiplierByLevel = {1.0f, 1.5f, 2.5f};
  const struct {
    // Level 3 is one past the last index of the three entries and reads 2.5; level -1 falls back
    // to index 0 and reads 1.0.
    int level;
    float expected;
  } cases[] = {{0, 1.0f}, {1, 1.5f}, {2, 2.5f}, {3, 2.5f}, {99, 2.5f}, {-1, 1.0f}};
  for (const auto& c : cases) {
    manager.playerLevelSource = [level = c.level] { return level; };
    EXPECT_EQ(manager.GetEnemyHPMultiplierByLevel(), c.expected) << c.level;
  }
}

TEST_F(GameManagerTest, AnUnboundLevelSourceReadsTheFirstEntry) {
  manager.enemyHPMultiplierByLevel = {1.25f, 3.0f};
  EXPECT_EQ(manager.GetEnemyHPMultiplierByLevel(), 1.25f);
}

TEST_F(GameManagerTest, AnEmptyTableLeavesHealthAloneAndSaysSoOnce) {
  engine::ScopedLogCapture log;
  // 1 is the neutral multiplier. The second call returns the same value but must not log again.
  EXPECT_EQ(manager.GetEnemyHPMultiplierByLevel(), 1.0f);
  EXPECT_EQ(manager.GetEnemyHPMultiplierByLevel(), 1.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_NE(log.Text().find("enemyHPMultiplierByLevel"), std::string::npos);
}

TEST_F(GameManagerTest, SetTimerFillsTheBarFromZeroToOneOverTheTime) {
  auto& timer = engine::CreateUiElement("timer").sceneObject().AddComponent<engine::Slider>();
  timer.SetValue(0.7f);
  manager.timer = &timer;
  engine.RunFrame(0.25);
  manager.SetTimer(2.0f);
  // The call already takes one 0.25 s step, an eighth of the time. A linear fill would read 0.125
  // here, while the easing stays below 0.1.
  EXPECT_LT(timer.value(), 0.1f) << "starts from 0, not from where the bar was";
  for (int i = 0; i < 3; ++i) engine.RunFrame(0.25);
  // The step in the call and three frames make 4 * 0.25 = 1 s, half of the 2 s.
  EXPECT_NEAR(timer.value(), 0.5f, 1e-5f) << "eased in and out: half way at half time";
  for (int i = 0; i < 4; ++i) engine.RunFrame(0.25);
  EXPECT_FLOAT_EQ(timer.value(), 1.0f);
}

}  // namespace
