/*
 * Builds one StageReport per stage by polling the game's state after each frame. AfterFrame
 * notices a change of stage controller, files the open report in done_ and lets Begin reset
 * everything for the new one; the Watch methods and TakeTallies then fill current_. Two flags
 * carry the state: open_ says current_ is still being filled, resultKnown_ that its end panel has
 * been seen. A stage with a known result stays open until its controller changes or Finish is
 * called.
 */
#include "app/StageRecorder.h"
#include "content/stage/RunSummary.h"

#include <string>

#include "economy/CurrenciesHandler.h"
#include "enemies/Boss/BossBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavigationSystem.h"
#include "persistence/SaveLoadManager.h"
#include "progression/SkillNames.h"
#include "progression/SkillsHandler.h"
#include "progression/XPHandler.h"
#include "stage/InGameUI.h"
#include "stage/RunStatistics.h"

namespace app {
namespace {

bool Shown(const engine::Ref<engine::SceneObject>& object) {
  return object && object->activeInHierarchy();
}

}  // namespace

void StageRecorder::Begin(InGameUI& stage, double wallSeconds) {
  watched_ = &stage;
  open_ = true;
  resultKnown_ = false;
  // The tallies are global, so they are cleared here to count from this stage's start.
  RunStatistics::Reset();
  current_ = StageReport{};
  current_.stage = SaveLoadManager::GetFakeLevel();
  startGameSeconds_ = engine::Time().time();
  startWallSeconds_ = wallSeconds;
  levelSeen_ = 0;
  speedMarks_.clear();
  // The shop baseline is read as the scene appears, so that later purchases show up as
  // differences.
  shop_.Baseline();
}

void StageRecorder::AfterFrame(double frameMilliseconds, double renderMilliseconds,
                               double wallSeconds) {
  lastWallSeconds_ = wallSeconds;
  InGameUI* stage = InGameUI::instance;
  if (stage != watched_.get()) {
    // A new stage scene (next, retry or the first): whatever was open ended unfinished.
    if (open_) done_.push_back(current_);
    open_ = false;
    watched_ = nullptr;
    if (stage) Begin(*stage, wallSeconds);
  }
  // A discarded stage keeps its controller in watched_, so it is not begun again; its remaining
  // frames end here.
  if (!open_ || !stage) return;
  current_.frames += 1;
  if (current_.frames == 1) {
    // The frame that built the stage's scene: a one-off, reported on its own.
    current_.firstFrameMilliseconds = frameMilliseconds;
    current_.firstFrameRenderMilliseconds = renderMilliseconds;
  } else {
    current_.simulation.Add(frameMilliseconds);
    if (renderMilliseconds >= 0) current_.render.Add(renderMilliseconds);
  }
  // Both clocks stop once the level is finished, so time spent on the end panel is not counted as
  // play.
  if (!stage->levelFinished) {
    current_.gameSeconds = engine::Time().time() - startGameSeconds_;
    current_.wallSeconds = wallSeconds - startWallSeconds_;
    WatchSpeed();
  }
  // The order matters: WatchPacing reads the playerLevel that TakeTallies has just stored.
  TakeTallies();
  WatchPacing();
  WatchNavMesh(frameMilliseconds);
  // Take returns an object, never null, so the shop block is filled once, on the first frame that
  // sees the level started.
  if (stage->levelStarted && current_.shop.is_null()) current_.shop = shop_.Take();
  // The level can be finished before a panel is visible, so this is tried again each frame until
  // one shows. finished_ goes up once per stage because resultKnown_ then closes the branch.
  if (stage->levelFinished && !resultKnown_) {
    if (Shown(stage->levelCompletePanel)) current_.result = "completed";
    if (Shown(stage->levelFailPanel)) current_.result = "failed";
    if (current_.result != "unfinished") {
      resultKnown_ = true;
      ++finished_;
      current_.summary = content::CollectRunSummary(current_.result == "completed").ToJson();
    }
  }
}

// Measures game seconds per wall second over roughly the last 120 game seconds. Until that much
// has been played, speedLast120s is left as it was.
void StageRecorder::WatchSpeed() {
  constexpr double kStretch = 120.0;
  const double game = current_.gameSeconds;
  const double wall = current_.wallSeconds;
  if (speedMarks_.empty() || game >= speedMarks_.back().first + 1.0) {
    speedMarks_.emplace_back(game, wall);
  }
  // Drops the front mark only while the next one is also old enough, which leaves the newest mark
  // at least 120 s back. At game second 130.5, with marks on whole seconds, the front becomes 10;
  // if 60.25 wall seconds passed since then, the speed is 120.5 / 60.25 = 2.
  while (speedMarks_.size() > 1 && speedMarks_[1].first <= game - kStretch) {
    speedMarks_.pop_front();
  }
  const auto [fromGame, fromWall] = speedMarks_.front();
  if (game - fromGame >= kStretch && wall > fromWall) {
    current_.speedLast120s = (game - fromGame) / (wall - fromWall);
  }
}

void StageRecorder::TakeTallies() {
  const RunStatistics& tally = RunStatistics::Current();
  current_.kills = tally.kills;
  current_.coinsEarned = tally.coinsEarned;
  current_.damageTaken = tally.damageTaken;
  current_.peakAliveEnemies = tally.peakAliveEnemies;
  if (auto* wallet = CurrenciesHandler::Instance.get()) {
    current_.coinsHeld = wallet->GetAmount(CurrencyTypes::Coins);
  }
  if (XPHandler* xp = XPHandler::instance) current_.playerLevel = xp->PlayerLevel();
  if (auto* skills = Skills::SkillsHandler::instance) {
    // The lists are rebuilt each time rather than added to, and only while a handler exists, so
    // the last known skills survive its removal.
    current_.skills.clear();
    for (const auto* list : {&skills->activeSkills, &skills->passiveSkills}) {
      for (const Skills::Skill* skill : *list) {
        current_.skills.push_back({std::string(Skills::ToString(skill->Name())), skill->Level()});
      }
    }
    // --- skills: what each active skill dealt ---
    current_.skillDamage.clear();
    for (const Skills::Skill* skill : skills->activeSkills) {
      const Skills::SkillTally tally = skills->damageLedger.Of(skill->Name());
      current_.skillDamage.push_back(
          {std::string(Skills::ToString(skill->Name())), tally.damage, tally.kills});
    }
  }
}

void StageRecorder::WatchPacing() {
  const double now = engine::Time().time() - startGameSeconds_;
  // One entry is pushed per level: a jump from 2 to 4 in one frame records the same time twice.
  // levelSeen_ starts at 0, so the starting level gets an entry too.
  for (; levelSeen_ < current_.playerLevel; ++levelSeen_) current_.levelUpSeconds.push_back(now);
  if (current_.bossArrivalSeconds < 0 && Enemy::Boss::BossBehaviour::IsBossActive) {
    current_.bossArrivalSeconds = now;
    current_.levelAtBossArrival = current_.playerLevel;
  }
}

// Clearing open_ keeps a second call from adding the same stage again.
std::vector<StageReport> StageRecorder::Finish() {
  if (open_) done_.push_back(current_);
  open_ = false;
  watched_ = nullptr;
  return done_;
}

// --- navmesh ---
void StageRecorder::WatchNavMesh(double frameMilliseconds) {
  const int builds = engine::Navigation().stats().navMeshBuilds;
  // The first frame is left out because it is reported on its own, yet its build count is still
  // stored below, so the second frame is not blamed for it.
  if (builds != navMeshBuildsSeen_ && current_.frames > 1) {
    current_.navMeshSwap.Add(frameMilliseconds);
  }
  navMeshBuildsSeen_ = builds;
}

}  // namespace app
