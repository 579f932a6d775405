// A game killed at any moment of a stage transition comes back with the shown stage number and
// the stored scene in step: both advanced or neither.
#include <gtest/gtest.h>

#include <algorithm>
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
  // How long one transition takes once the game is up: the time between a child's first two
  // finished transitions.
  std::chrono::milliseconds transition{0};
  {
    ChildProcess child({FISTFALL_TEST_TOOLS_DIR "/stage_transition_child", folder.Path().string()});
    ASSERT_TRUE(child.NextLine(60'000)) << "the child made no stage transition";
    const auto first = std::chrono::steady_clock::now();
    ASSERT_TRUE(child.NextLine(60'000)) << "the child made no second stage transition";
    transition = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - first);
  }
  RecordProperty("transitionMs", static_cast<int>(transition.count()));
  // Every kill lands after a child's first transition, at a random moment of the ones that
  // follow, however long start-up took on a loaded machine.
  std::uniform_int_distribution<long long> delay(0, std::max<long long>(transition.count() * 2, 1));
  int transitionsSeen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const StoredStage before = ReadStoredStage(folder);
    {
      ChildProcess child(
          {FISTFALL_TEST_TOOLS_DIR "/stage_transition_child", folder.Path().string()});
      ASSERT_TRUE(child.NextLine(60'000)) << "the child made no stage transition";
      std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
      ASSERT_TRUE(child.Kill()) << "the child ended before it was killed";
    }
    const StoredStage after = ReadStoredStage(folder);
    SCOPED_TRACE("kill " + std::to_string(kill) + ": stage " + std::to_string(after.displayed) +
                 ", scene " + std::to_string(after.scene));
    EXPECT_GE(after.displayed, before.displayed + 1);
    EXPECT_EQ(after.scene, (after.displayed - 1) % kStageCount + 1);
    transitionsSeen += after.displayed - before.displayed;
  }
  // Some kills must have let further transitions finish, or none landed inside one.
  EXPECT_GT(transitionsSeen, kKills) << "every kill came right after the first transition";
}

}  // namespace
