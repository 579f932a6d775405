#pragma once
// Watches the stage controller frame by frame and turns what it sees into stage reports: a
// stage begins when a stage scene's controller appears, its result is the end panel that
// shows (complete or fail), and its tallies come from the run statistics, the experience
// manager and the skill manager. Counts finished stages for --stages.
#include <deque>
#include <utility>
#include <vector>

#include "app/RunReport.h"
#include "app/ShopReport.h"
#include "engine/core/Ref.h"
#include "stage/InGameUI.h"

namespace app {

class StageRecorder {
 public:
  // After every frame; `frameMilliseconds` is the frame's simulation time, `renderMilliseconds`
  // its drawing time (negative when nothing was drawn).
  void AfterFrame(double frameMilliseconds, double renderMilliseconds, double wallSeconds);
  // The stage in progress is closed as "unfinished" (a run cut short) and every stage returned.
  std::vector<StageReport> Finish();
  int finishedStages() const { return finished_; }
  // True while a stage is being played whose result is not known yet (after next or retry was
  // pressed on the last one, for instance).
  bool stageInProgress() const { return open_ && !resultKnown_; }
  // Forgets the stage in progress: a run that stops as the next stage opens reports the ones
  // it played, not the one it only opened.
  void DiscardStageInProgress() { open_ = false; }
  // --- stop watchdog ---
  // What Finish would return now, without closing anything.
  std::vector<StageReport> Snapshot() const {
    std::vector<StageReport> stages = done_;
    if (open_) stages.push_back(current_);
    return stages;
  }

 private:
  void Begin(InGameUI& stage, double wallSeconds);
  void TakeTallies();
  void WatchPacing();
  void WatchSpeed();
  void WatchNavMesh(double frameMilliseconds);

  // A Ref, not a pointer: the next stage's controller may be built where the last one was.
  engine::Ref<InGameUI> watched_;
  bool open_ = false;
  bool resultKnown_ = false;
  double startGameSeconds_ = 0;
  double startWallSeconds_ = 0;
  double lastWallSeconds_ = 0;
  int finished_ = 0;
  StageReport current_;
  int levelSeen_ = 0;
  std::vector<StageReport> done_;

  // --- pace: (game, wall) seconds into the stage, one a game second, the last 120 s of them ---
  std::deque<std::pair<double, double>> speedMarks_;

  // --- shop (between-runs purchases) ---
  ShopReport shop_;
  // --- navmesh ---
  int navMeshBuildsSeen_ = 0;
};

}  // namespace app
