// A save in a folder the game cannot write (a read-only card, a locked-down home): the player
// plays with its values and is told once that this session's progress will not be kept.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteDatabase.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_test::TempFolder;
using ::testing::HasSubstr;

// Serves as both user id and group id, when the child drops its rights and when a file is handed
// over to it.
constexpr uid_t kNobody = 65534;

// Runs `body` in a child process as a user whom permissions stop (root is not stopped by them),
// and returns what it printed, or nothing when no such user can be had.
std::optional<std::string> RunAsPlainUser(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups. A caller that is not root runs the body as itself.
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      // A nonzero code makes the parent return nothing, which the test turns into a skip. _exit
      // leaves the exit handlers and stdio buffers inherited from the parent alone.
      _exit(77);
    }
    const std::string text = body();
    const ssize_t written = write(fds[1], text.data(), text.size());
    _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  // The parent must drop its own write end, or the read loop below would never see the end of the
  // pipe.
  close(fds[1]);
  std::string text;
  char buffer[512];
  // Reads to the end before waiting: a child with more text than the pipe holds would block in
  // write while the parent blocked in waitpid.
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(got));
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

void WriteSave(const fs::path& folder) {
  auto store = OpenSaveStore(folder);
  store->SetInt("coins", 12);
  store->SetString("name", "ann");
}

// What a killed game leaves: commits still in the write-ahead log beside the file.
void WriteSaveWithItsLog(const fs::path& folder, const fs::path& scratch) {
  WriteSave(scratch);
  auto store = OpenSaveStore(scratch);
  // SQLite folds the log into the file and removes it when the last connection closes, so the
  // copies are made while both connections are open.
  SqliteDatabase holder = SqliteDatabase::Open(scratch / "save.db");
  holder.Execute("PRAGMA wal_autocheckpoint = 0; BEGIN; SELECT 1 FROM entries; COMMIT;");
  // Differs from the 12 of the first session, so a reader that skipped the log could be caught
  // showing the old value.
  store->SetInt("coins", 15);
  store->Flush();
  for (const char* name : {"save.db", "save.db-wal", "save.db-shm"}) {
    fs::copy_file(scratch / name, folder / name);
  }
}

struct ReadOnlyCase {
  const char* name;
  bool withLog;
  bool fileWritable;
  int coins;
};

class AReadOnlyDataFolder : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(AReadOnlyDataFolder, PlaysWithTheSavedValuesAndSaysOnceThatProgressIsNotKept) {
  TempFolder folder;
  const fs::path data = folder / "data";
  fs::create_directory(data);
  if (GetParam().withLog) {
    fs::create_directory(folder / "scratch");
    WriteSaveWithItsLog(data, folder / "scratch");
  } else {
    WriteSave(data);
  }
  for (const auto& entry : fs::directory_iterator(data)) {
    chmod(entry.path().c_str(), 0644);
    // Only root can give files away; any other user already owns them.
    if (GetParam().fileWritable && geteuid() == 0) {
      ASSERT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
    }
  }
  // The plain user must be able to pass through the parent folder, while 0555 lets it list and
  // read the data folder but create nothing there.
  chmod(folder.Path().c_str(), 0755);
  chmod(data.c_str(), 0555);

  // Runs in the forked child, so the returned text is all that reaches the test. The values are
  // noted before the set of 99, the log after it.
  const std::optional<std::string> seen = RunAsPlainUser([&] {
    ScopedLogCapture log;
    auto store = OpenSaveStore(data);
    std::string text = "persistent=" + std::to_string(store->IsPersistent()) +
                       " coins=" + std::to_string(store->GetInt("coins")) +
                       " name=" + store->GetString("name") +
                       " errors=" + std::to_string(log.Count(LogLevel::Error)) + "\n";
    store->SetInt("coins", 99);
    store->Flush();
    return text + log.Text();
  });
  // Comes before the skip so that the folder is writable again for cleanup on either path.
  chmod(data.c_str(), 0755);
  if (!seen) GTEST_SKIP() << "no unprivileged user to run as";

  EXPECT_THAT(*seen, HasSubstr("persistent=0 coins=" + std::to_string(GetParam().coins) +
                               " name=ann errors=1\n"));
  EXPECT_THAT(*seen, HasSubstr("'" + (data / "save.db").string() + "' cannot be written"));
  EXPECT_THAT(*seen, HasSubstr("progress will not be kept this session"));
  // Reopened with the test's own rights: finding 99 here would mean the session had reached the
  // file.
  auto store = OpenSaveStore(data);
  EXPECT_EQ(store->GetInt("coins"), GetParam().coins) << "the read-only session wrote the file";
}

INSTANTIATE_TEST_SUITE_P(KeyValueStore, AReadOnlyDataFolder,
                         ::testing::Values(ReadOnlyCase{"CleanSave", false, false, 12},
                                           ReadOnlyCase{"WritableFile", false, true, 12},
                                           ReadOnlyCase{"CommitsInTheLog", true, false, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
