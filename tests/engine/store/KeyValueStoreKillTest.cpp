// A game killed while its store is writing: what was committed must all be there, in order,
// and the file must open without being set aside.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteDatabase.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_test::ChildProcess;
using store_test::TempFolder;

std::string KeyOf(int index) {
  std::string key = "k";
  key.append(std::to_string(index));
  return key;
}

int64_t RowCount(const fs::path& file) {
  SqliteDatabase db = SqliteDatabase::Open(file);
  SqliteStatement count(db, "SELECT count(*) FROM entries");
  return count.Step() == SQLITE_ROW ? count.ColumnInt(0) : -1;
}

// Each round kills the child at a different point of its run.
class AKilledWriter : public ::testing::TestWithParam<int> {};

TEST_P(AKilledWriter, LeavesEveryCommittedSetInOrderAndNothingHalfWritten) {
  TempFolder folder;
  int lastReported = -1;
  {
    ChildProcess child({FISTFALL_TEST_TOOLS_DIR "/store_writer_child", folder.Path().string()});
    for (int line = 0; line < GetParam(); ++line) {
      const std::optional<std::string> index = child.NextLine();
      ASSERT_TRUE(index) << "the writer child stopped reporting";
      lastReported = std::stoi(*index);
    }
    ASSERT_TRUE(child.Kill()) << "the writer child ended before it was killed";
  }

  ScopedLogCapture capture;
  auto store = OpenSaveStore(folder.Path());
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(capture.Text(), "") << "a killed writer must not leave a damaged file";

  int present = 0;
  while (store->HasKey(KeyOf(present))) {
    ASSERT_EQ(store->GetInt(KeyOf(present), -1), present);
    ++present;
  }
  EXPECT_GT(present, lastReported) << "a set reported as committed is missing";
  EXPECT_EQ(RowCount(folder / "save.db"), present) << "the committed sets are not a prefix";
}

INSTANTIATE_TEST_SUITE_P(KeyValueStore, AKilledWriter, ::testing::Values(1, 7, 40));

}  // namespace
}  // namespace engine
