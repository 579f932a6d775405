#pragma once
// --report FILE: the JSON summary of a run, one entry per stage played. Written when the run
// ends, also when it fails or is stopped by a signal, so a broken run still leaves its figures.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.h"

namespace app {

// Frame times in milliseconds, summarised by percentiles, in bounded memory however long the
// stage: the first samples are kept exactly, after that every sample only counts in one of a
// fixed set of buckets 2% wide, so a percentile is then within 1% of the true one (the maximum
// stays exact).
class FrameTimes {
 public:
  void Add(double milliseconds);
  bool empty() const { return count_ == 0; }
  // Nearest-rank percentile, p in 0..100; 0 when there are no samples.
  double Percentile(double p) const;
  engine::json::Json Summary() const;

 private:
  void MoveIntoBuckets(double milliseconds);

  std::vector<double> exact_;
  std::vector<uint32_t> buckets_;  // empty until the exact samples are given up
  uint64_t count_ = 0;
  double max_ = 0;
};

struct SkillTaken {
  std::string name;
  int level = 0;
};

// --- skills: what each active skill taken in the stage dealt ---
struct SkillCarry {
  std::string name;
  double damage = 0;
  int kills = 0;
};

struct StageReport {
  std::string result = "unfinished";  // "completed", "failed" or "unfinished"
  int stage = 0;                      // the displayed stage number
  double gameSeconds = 0;
  double wallSeconds = 0;
  long long frames = 0;
  int playerLevel = 0;
  int kills = 0;
  long long coinsEarned = 0;
  long long coinsHeld = 0;  // the wallet's coins when the stage ended
  double damageTaken = 0;
  std::vector<SkillTaken> skills;
  int peakAliveEnemies = 0;
  FrameTimes simulation;
  FrameTimes render;  // empty in headless runs
  // --- skills ---
  std::vector<SkillCarry> skillDamage;  // every active skill taken, in order of taking
  // --- the end-of-run summary the finish panel showed (empty while unfinished) ---
  engine::json::Json summary;

  // --- level-up pacing ---
  // Game seconds into the stage of every level-up (each opens a skill offer).
  std::vector<double> levelUpSeconds;
  double bossArrivalSeconds = -1;  // -1: the boss never came
  int levelAtBossArrival = -1;
  // The most level-ups inside any window of `seconds` game seconds.
  int MostLevelUpsWithin(double seconds) const;
  // --- first frame ---
  // The stage's first frame, the one that builds its scene, kept out of the percentiles
  // above; negative when not seen (render: also in headless runs).
  double firstFrameMilliseconds = -1;
  double firstFrameRenderMilliseconds = -1;
  // --- pace: game seconds per wall second, over the stage and over its last 120 game seconds
  // (negative for a stage shorter than that) ---
  double speedLast120s = -1;
  // --- navmesh ---
  // The frames in which a new walkable area took over from the last (after the first frame).
  FrameTimes navMeshSwap;

  // --- shop: what was bought on the start screen and the player's values as it started ---
  engine::json::Json shop;

  engine::json::Json ToJson() const;
};

struct RunReport {
  unsigned long long seed = 0;
  std::string outcome = "finished";  // "finished", "error: ...", "signal N"
  std::vector<StageReport> stages;

  engine::json::Json ToJson() const;
};

// Writes through a temporary file and a rename, so a reader never sees half a report.
bool WriteRunReport(const RunReport& report, const std::filesystem::path& path, std::string* error);

}  // namespace app
