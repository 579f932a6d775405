// A game killed while its store is writing: what was committed must all be there, in order,
// and the file must open without being set aside.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteDatabase.h"
#include "tests/engine/store/TempFolder.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_test::TempFolder;

// The writer child with its stdout on a pipe; killed and reaped when it goes out of scope.
class WriterChild {
 public:
  explicit WriterChild(const fs::path& dataFolder) {
    int fds[2];
    if (pipe(fds) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const std::string program = FISTFALL_TEST_TOOLS_DIR "/store_writer_child";
    const std::string folder = dataFolder.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) {
      ADD_FAILURE() << "cannot start " << program;
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
  }
  ~WriterChild() {
    Kill();
    if (out_ >= 0) close(out_);
  }

  // The next index the child reports as committed, or nothing if it stays silent too long.
  std::optional<int> NextCommittedIndex() {
    for (;;) {
      if (const size_t end = pending_.find('\n'); end != std::string::npos) {
        const int index = std::stoi(pending_.substr(0, end));
        pending_.erase(0, end + 1);
        return index;
      }
      pollfd readable{out_, POLLIN, 0};
      if (poll(&readable, 1, 20'000) <= 0) return std::nullopt;
      char buffer[256];
      const ssize_t got = read(out_, buffer, sizeof buffer);
      if (got <= 0) return std::nullopt;
      pending_.append(buffer, static_cast<size_t>(got));
    }
  }

  // Returns whether the child died of this very signal (and not of something else first).
  bool Kill() {
    if (pid_ <= 0) return false;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
};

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
    WriterChild child(folder.Path());
    for (int line = 0; line < GetParam(); ++line) {
      const std::optional<int> index = child.NextCommittedIndex();
      ASSERT_TRUE(index) << "the writer child stopped reporting";
      lastReported = *index;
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
