// The save store on a nearly full disk: it keeps saving while its data fits, keeps what it could
// not write in memory and writes it when space returns, and says honestly what was lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreBatch.h"
#include "tests/engine/store/QuotaFileSystem.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

using store_test::QuotaFileSystem;
using store_test::TempFolder;
using ::testing::HasSubstr;
using ::testing::Not;

std::string Value(int round) {
  return std::string(300, static_cast<char>('a' + round % 26)) + std::to_string(round);
}

bool WaitUntilSaved(const KeyValueStore& store) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (store.WriterStats().unsaved != 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class ANearlyFullDisk : public ::testing::Test {
 protected:
  QuotaFileSystem disk;  // before the store, which must open through it
  TempFolder folder;
  ScopedLogCapture log;
  std::unique_ptr<KeyValueStore> store = OpenSaveStore(folder.Path());
};

// The write-ahead log, not the data, is what fills such a disk: a thousand commits to the keys
// of a save that already exists must all land in 48 KB of room.
TEST_F(ANearlyFullDisk, TakesEveryCommitWhileTheDataFits) {
  for (int slot = 0; slot < 20; ++slot) store->SetString("slot" + std::to_string(slot), Value(0));
  store.reset();
  store = OpenSaveStore(folder.Path());
  disk.SetQuota(disk.Used() + 48 * 1024);
  constexpr int kCommits = 1000;
  for (int round = 0; round < kCommits; ++round) {
    store->SetString("slot" + std::to_string(round % 20), Value(round));
    if (round % 100 == 0) store->Flush();  // one commit each, not one merged backlog
  }
  store->Flush();
  EXPECT_EQ(store->WriterStats().unsaved, 0u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
  EXPECT_GT(disk.refusedWrites(), 0) << "the quota never bit, so this tested nothing";
  store.reset();

  disk.Unlimited();
  auto reopened = OpenSaveStore(folder.Path());
  for (int slot = 0; slot < 20; ++slot) {
    EXPECT_EQ(reopened->GetString("slot" + std::to_string(slot)), Value(kCommits - 20 + slot));
  }
}

TEST_F(ANearlyFullDisk, KeepsWhatDoesNotFitInMemoryAndWritesItWholeWhenSpaceReturns) {
  store->SetInt("start", 1);
  store->Flush();
  disk.SetQuota(disk.Used());
  {
    StoreBatch together(*store);
    for (int i = 0; i < 40; ++i) store->SetString("big" + std::to_string(i), Value(i));
    store->SetInt("coins", 70);
  }
  store->Flush();
  EXPECT_EQ(store->GetInt("coins"), 70);
  EXPECT_EQ(store->WriterStats().unsaved, 41u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_THAT(log.Text(), HasSubstr("database or disk is full"));

  disk.Unlimited();  // no new set is needed for the kept values to be written
  ASSERT_TRUE(WaitUntilSaved(*store));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_THAT(log.Text(), HasSubstr("works again; the 41 values kept in memory are saved"));
  store.reset();

  auto reopened = OpenSaveStore(folder.Path());
  EXPECT_EQ(reopened->GetInt("coins"), 70);
  EXPECT_EQ(reopened->GetString("big39"), Value(39));
}

TEST_F(ANearlyFullDisk, NamesWhatCouldNotBeWrittenByCloseAndNeverCallsItSaved) {
  store->SetInt("start", 1);
  store->Flush();
  disk.SetQuota(disk.Used());
  store->SetString("coins", Value(1));
  store->SetString("cards", Value(2));
  store.reset();
  EXPECT_THAT(log.Text(), HasSubstr("2 saved values could not be written"));
  EXPECT_THAT(log.Text(), HasSubstr("are lost (cards, coins)"));
  EXPECT_THAT(log.Text(), Not(HasSubstr("works again")));
  EXPECT_THAT(log.Text(), Not(HasSubstr("nothing was lost")));
}

}  // namespace
}  // namespace engine
