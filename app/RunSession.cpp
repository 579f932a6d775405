#include "app/RunSession.h"

#include <chrono>
#include <cstdio>

namespace app {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void NoteStopSignal(int signal) {
  stopSignal = signal;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RunSession::RunSession(const Options& options) : options_(options), startSeconds_(WallSeconds()) {
  if (options.autoplay) bot_.emplace();
  if (!options.startingSkills.empty()) startingSkills_.emplace(options.startingSkills);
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
}

bool RunSession::ShouldStop() {
  if (stopSignal != 0) return true;
  if (options_.stages <= 0 || recorder_.finishedStages() < options_.stages) return false;
  // The last stage has ended; stop once its next or retry has opened the following stage, so
  // what the end panel stores (the stage reached) is kept as a player pressing on would have it.
  if (!recorder_.stageInProgress()) return false;
  recorder_.DiscardStageInProgress();
  return true;
}

std::string RunSession::SignalOutcome() const {
  return stopSignal != 0 ? "signal " + std::to_string(stopSignal) : std::string();
}

bool RunSession::Finish(const std::string& outcome) {
  if (finished_) return true;
  finished_ = true;
  if (options_.report.empty()) return true;
  RunReport report;
  report.seed = options_.seed;
  report.outcome = outcome;
  report.stages = recorder_.Finish();
  std::string error;
  if (!WriteRunReport(report, options_.report, &error)) {
    std::fprintf(stderr, "fistfall: --report %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace app
