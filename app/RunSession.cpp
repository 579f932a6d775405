#include "app/RunSession.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/store/KeyValueStore.h"
#include "engine/threads/WorkerThreads.h"
#include "persistence/SaveLoadManager.h"

namespace app {
namespace {

// Lock-free, so both the handler and the watchdog thread may touch it.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteStopSignal(int signal) {
  stopSignal.store(signal);
}

constexpr auto kStopGrace = std::chrono::seconds(1);
constexpr auto kOrderlyEnd = std::chrono::seconds(3);
constexpr auto kWatchInterval = std::chrono::milliseconds(20);
constexpr int kFramesBetweenSnapshots = 30;

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RunSession::RunSession(const Options& options) : options_(options), startSeconds_(WallSeconds()) {
  if (options.autoplay) bot_.emplace();
  if (!options.startingSkills.empty()) startingSkills_.emplace(options.startingSkills);
}

RunSession::~RunSession() {
  ended_ = true;
  if (watchdog_.joinable()) watchdog_.join();
}

void RunSession::StartStopWatchdog() {
  // A platform without threads (the browser) has no stop signals to watch for either.
  if (!engine::WorkerThreadsAvailable()) return;
  watchdog_ = std::thread(&RunSession::WatchForStuckStop, this);
}

void RunSession::WatchForStuckStop() {
  while (!ended_ && stopSignal.load() == 0) std::this_thread::sleep_for(kWatchInterval);
  // A run that has noticed the signal gets a little longer to end in order (close the scene,
  // drain the store, write the report).
  const auto signalled = std::chrono::steady_clock::now();
  const auto overdue = [&] {
    return std::chrono::steady_clock::now() - signalled > (stopSeen_ ? kOrderlyEnd : kStopGrace);
  };
  while (!ended_ && !finished_ && !overdue()) std::this_thread::sleep_for(kWatchInterval);
  if (ended_ || finished_.exchange(true)) return;  // the run is ending by itself
  const int signal = stopSignal.load();
  std::fprintf(stderr, "fistfall: the game did not stop within a second of signal %d; ending it\n",
               signal);
  SaveLoadManager::Store().Flush();
  std::vector<StageReport> stages;
  {
    std::lock_guard lock(snapshotMutex_);
    stages = finishedSnapshot_;
  }
  WriteReport("signal " + std::to_string(signal), std::move(stages));
  std::_Exit(128 + signal);
}

void RunSession::InstallStopSignals() {
  std::signal(SIGINT, NoteStopSignal);
  std::signal(SIGTERM, NoteStopSignal);
}

void RunSession::BeforeFrame() {
  if (startingSkills_) startingSkills_->BeforeFrame();
  if (bot_) bot_->BeforeFrame();
}

void RunSession::AfterFrame(double simulationMilliseconds, double renderMilliseconds) {
  recorder_.AfterFrame(simulationMilliseconds, renderMilliseconds, WallSeconds() - startSeconds_);
  // The watchdog's copy, should a later frame never end: taken when a stage opens or ends and
  // every half second of frames in between.
  const bool inProgress = recorder_.stageInProgress();
  if (recorder_.finishedStages() != snapshotStages_ || inProgress != snapshotInProgress_ ||
      ++framesSinceSnapshot_ >= kFramesBetweenSnapshots) {
    snapshotStages_ = recorder_.finishedStages();
    snapshotInProgress_ = inProgress;
    framesSinceSnapshot_ = 0;
    std::vector<StageReport> stages = recorder_.Snapshot();
    std::lock_guard lock(snapshotMutex_);
    finishedSnapshot_ = std::move(stages);
  }
}

bool RunSession::ShouldStop() {
  if (stopSignal.load() != 0) {
    stopSeen_ = true;
    return true;
  }
  if (options_.stages <= 0 || recorder_.finishedStages() < options_.stages) return false;
  // The last stage has ended; stop once its next or retry has opened the following stage, so
  // what the end panel stores (the stage reached) is kept as a player pressing on would have it.
  if (!recorder_.stageInProgress()) return false;
  recorder_.DiscardStageInProgress();
  return true;
}

std::string RunSession::SignalOutcome() const {
  const int signal = stopSignal.load();
  return signal != 0 ? "signal " + std::to_string(signal) : std::string();
}

bool RunSession::Finish(const std::string& outcome) {
  if (finished_.exchange(true)) return true;
  if (options_.report.empty()) return true;
  return WriteReport(outcome, recorder_.Finish());
}

bool RunSession::WriteReport(const std::string& outcome, std::vector<StageReport> stages) {
  if (options_.report.empty()) return true;
  RunReport report;
  report.seed = options_.seed;
  report.outcome = outcome;
  report.stages = std::move(stages);
  std::string error;
  if (!WriteRunReport(report, options_.report, &error)) {
    std::fprintf(stderr, "fistfall: --report %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace app
