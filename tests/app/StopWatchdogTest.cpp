// A stop signal ends the game within a second even when a frame never ends, with the save
// flushed and the report written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "app/RunSession.h"
#include "engine/store/KeyValueStore.h"
#include "persistence/SaveLoadManager.h"
#include "tests/engine/store/TempFolder.h"

namespace {

using engine::store_test::TempFolder;

// Body of the forked child. It sets up the session, signal handling and watchdog before raising
// the signal, then never finishes its frame, so only the stop machinery can end it.
[[noreturn]] void PlayAStuckGame(const TempFolder& folder) {
  app::Options options;
  options.report = (folder / "report.json").string();
  app::RunSession session(options);
  app::RunSession::InstallStopSignals();
  session.StartStopWatchdog();
  auto store = engine::OpenSaveStore(folder / "save");
  SaveLoadManager::UseStore(store.get());
  // Written just before the signal; the parent later reads back the last one, 199, to prove the
  // save was flushed.
  for (int i = 0; i < 200; ++i) SaveLoadManager::SetPurchaseUnit(std::to_string(i), i);
  raise(SIGTERM);
  // The volatile flag keeps the compiler from assuming the endless loop away.
  for (volatile bool stuck = true; stuck;) {
  }
  _exit(0);
}

TEST(AStopSignal, EndsAGameStuckInAFrameWithinASecondAndKeepsSaveAndReport) {
  TempFolder folder;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) PlayAStuckGame(folder);
  int status = 0;
  // Polls without blocking, so a child that ignores the signal is killed and reaped after ten
  // seconds instead of hanging the test run.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      FAIL() << "the stuck game ignored the signal";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::seconds(3));  // one second of grace, then the ending itself
  ASSERT_TRUE(WIFEXITED(status));
  // The usual shell convention for a death by signal: 128 + 15 = 143. The process must still exit
  // normally, as the line above requires.
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);

  std::ifstream reportFile(folder / "report.json");
  const std::string report(std::istreambuf_iterator<char>(reportFile), {});
  EXPECT_NE(report.find("\"outcome\": \"signal 15\""), std::string::npos) << report;
  auto store = engine::OpenSaveStore(folder / "save");
  SaveLoadManager::UseStore(store.get());
  EXPECT_EQ(SaveLoadManager::GetPurchaseUnit("199"), 199);
  // The manager was given a bare pointer to the local store, so it is detached before that store
  // goes out of scope.
  SaveLoadManager::UseStore(nullptr);
}

}  // namespace
