#pragma once
// What a run does besides running frames: the autoplay bot (--autoplay), the stage reports
// (--report FILE) and the number of stages to play (--stages N). The runners call BeforeFrame
// and AfterFrame around every engine frame and stop when ShouldStop says so; whoever ends the
// run calls Finish, which writes the report once, whatever ended it.
#include <atomic>
#include <csignal>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/StageRecorder.h"
#include "app/StartingSkills.h"

namespace app {

class RunSession {
 public:
  explicit RunSession(const Options& options);
  ~RunSession();

  void BeforeFrame();
  // renderMilliseconds < 0 when the frame was not drawn.
  void AfterFrame(double simulationMilliseconds, double renderMilliseconds);
  // True once the stages asked for are played and the next one opened, or a stop signal came.
  bool ShouldStop();
  // Writes the report (when asked for) with this outcome; later calls do nothing. False, with
  // one message on stderr, when the file cannot be written.
  bool Finish(const std::string& outcome);
  // "signal N" when a stop signal ended the run, else empty.
  std::string SignalOutcome() const;

  // SIGINT and SIGTERM end the run at the next frame instead of killing it.
  static void InstallStopSignals();
  // A game that does not reach its next frame within a second of a stop signal (a frame that
  // never ends) is ended anyway: the save store is flushed, the report written with the
  // stages as of a recent frame, and the process exits with 128 + the signal.
  void StartStopWatchdog();

 private:
  Options options_;
  std::optional<AutoplayBot> bot_;
  std::optional<StartingSkills> startingSkills_;
  StageRecorder recorder_;
  double startSeconds_;
  std::atomic<bool> finished_{false};

  // --- stop watchdog ---
  void WatchForStuckStop();
  bool WriteReport(const std::string& outcome, std::vector<StageReport> stages);
  std::mutex snapshotMutex_;
  std::vector<StageReport> finishedSnapshot_;  // the stages so far, as of a recent frame
  int snapshotStages_ = 0;
  bool snapshotInProgress_ = false;
  int framesSinceSnapshot_ = 0;
  std::atomic<bool> ended_{false};
  std::atomic<bool> stopSeen_{false};  // the frame loop has seen the stop signal
  std::thread watchdog_;
};

}  // namespace app
