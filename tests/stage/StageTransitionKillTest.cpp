// A game killed at any moment of a stage transition comes back with the shown stage number and
// the stored scene in step: both advanced or neither.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "persistence/SaveLoadManager.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/TempFolder.h"

namespace {

using engine::store_test::ChildProcess;
using engine::store_test::TempFolder;

constexpr int kStageCount = 10;
constexpr int kKills = 12;

struct StoredStage {
  int displayed;
  int scene;
};

StoredStage ReadStoredStage(const TempFolder& folder) {
  engine::ScopedLogCapture capture;
  auto store = engine::OpenSaveStore(folder.Path());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(capture.Text(), "");
  SaveLoadManager::UseStore(store.get());
  const StoredStage stage{SaveLoadManager::GetFakeLevel(), SaveLoadManager::GetLastPlayedLevel()};
  SaveLoadManager::UseStore(nullptr);
  return stage;
}

TEST(AStageTransition, KilledAtAnyMomentLeavesTheShownNumberAndTheSceneInStep) {
  TempFolder folder;
  std::mt19937 random(17);
  // The first transition ends some way into a child's life (start-up, then a stage build); the
  // kills spread from before it to several transitions later.
  std::chrono::milliseconds firstTransition{0};
  {
    const auto start = std::chrono::steady_clock::now();
    ChildProcess child({FISTFALL_TEST_TOOLS_DIR "/stage_transition_child", folder.Path().string()});
    ASSERT_TRUE(child.NextLine(60'000)) << "the child made no stage transition";
    firstTransition = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
  }
  RecordProperty("firstTransitionMs", static_cast<int>(firstTransition.count()));
  int transitionsSeen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const StoredStage before = ReadStoredStage(folder);
    {
      ChildProcess child(
          {FISTFALL_TEST_TOOLS_DIR "/stage_transition_child", folder.Path().string()});
      std::uniform_int_distribution<long long> delay(firstTransition.count() * 3 / 4,
                                                     firstTransition.count() * 3 / 2);
      std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
      ASSERT_TRUE(child.Kill()) << "the child ended before it was killed";
    }
    const StoredStage after = ReadStoredStage(folder);
    SCOPED_TRACE("kill " + std::to_string(kill) + ": stage " + std::to_string(after.displayed) +
                 ", scene " + std::to_string(after.scene));
    EXPECT_GE(after.displayed, before.displayed);
    EXPECT_EQ(after.scene, (after.displayed - 1) % kStageCount + 1);
    transitionsSeen += after.displayed - before.displayed;
  }
  EXPECT_GT(transitionsSeen, kKills) << "the kills came too early to catch any transition";
}

}  // namespace
