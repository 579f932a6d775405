/*
 * Collects the figures of a run and writes them as JSON. FrameTimes takes one sample per frame and
 * answers percentiles, first from the samples themselves and later from bucket counts.
 * RunReport::ToJson asks each stage for its JSON, which in turn asks its FrameTimes for their
 * summaries, and WriteRunReport puts the result on disk.
 */
#include "app/RunReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace app {

namespace {

constexpr size_t kExactSamples = 4096;    // about a minute of frames
constexpr double kSmallestBucket = 0.01;  // milliseconds; anything faster counts here
constexpr double kBucketRatio = 1.02;
constexpr size_t kBucketCount = 800;  // up to about 0.01 * 1.02^800 = 76 s a frame

// The bucket is the number of whole 2% steps from 0.01 ms up to the sample. For 16.7 ms that is
// ln(1670) / ln(1.02) = 374.7, so bucket 374, whose middle MiddleOf gives as about 16.62 ms.
size_t BucketOf(double milliseconds) {
  // Written as a negation so that NaN lands here too, instead of reaching the conversion to an
  // integer.
  if (!(milliseconds > kSmallestBucket)) return 0;
  const double index = std::log(milliseconds / kSmallestBucket) / std::log(kBucketRatio);
  return std::min(static_cast<size_t>(index), kBucketCount - 1);
}

// The half step is taken in the exponent, as bucket widths grow by a ratio and not by a fixed
// amount.
double MiddleOf(size_t bucket) {
  return kSmallestBucket * std::pow(kBucketRatio, static_cast<double>(bucket) + 0.5);
}

// The 1-based nearest rank of percentile p among `count` samples.
uint64_t NearestRank(double p, uint64_t count) {
  // For 5 samples p50 gives ceil(2.5) = 3, the third smallest. p = 0 gives 0, which is raised to
  // rank 1 below.
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(count));
  return rank < 1 ? 1 : std::min(static_cast<uint64_t>(rank), count);
}

}  // namespace

void FrameTimes::Add(double milliseconds) {
  ++count_;
  // The first sample replaces the initial 0 outright. The maximum is tracked apart from the
  // samples, so it survives the move into buckets unrounded.
  max_ = count_ == 1 ? milliseconds : std::max(max_, milliseconds);
  // The test for empty buckets matters after the move: exact_ is empty again by then, and its size
  // alone would let samples back in.
  if (buckets_.empty() && exact_.size() < kExactSamples) {
    exact_.push_back(milliseconds);
    return;
  }
  MoveIntoBuckets(milliseconds);
}

void FrameTimes::MoveIntoBuckets(double milliseconds) {
  // Runs once, when sample 4097 arrives: the kept samples are counted into the buckets first, so
  // no sample is lost from the percentiles.
  if (buckets_.empty()) {
    buckets_.assign(kBucketCount, 0);
    for (const double kept : exact_) ++buckets_[BucketOf(kept)];
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<double>().swap(exact_);
  }
  ++buckets_[BucketOf(milliseconds)];
}

double FrameTimes::Percentile(double p) const {
  if (count_ == 0) return 0;
  const uint64_t rank = NearestRank(p, count_);
  // The top rank is the maximum, which is known exactly even when the rest is only counted in
  // buckets.
  if (rank == count_) return max_;
  if (buckets_.empty()) {
    // nth_element reorders its range, so it works on a copy and leaves the samples as they were.
    std::vector<double> sorted = exact_;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank - 1),
                     sorted.end());
    return sorted[rank - 1];
  }
  uint64_t seen = 0;
  for (size_t bucket = 0; bucket < buckets_.size(); ++bucket) {
    seen += buckets_[bucket];
    // A bucket's middle can lie above the largest sample in it, so the answer is held to the true
    // maximum.
    if (seen >= rank) return std::min(MiddleOf(bucket), max_);
  }
  return max_;
}

engine::json::Json FrameTimes::Summary() const {
  engine::json::Json summary = engine::json::Json::object();
  summary["samples"] = count_;
  summary["p50_ms"] = Percentile(50);
  summary["p90_ms"] = Percentile(90);
  summary["p99_ms"] = Percentile(99);
  summary["max_ms"] = Percentile(100);
  return summary;
}

// Relies on levelUpSeconds being in ascending order; an empty list gives 0. With level-ups at 10,
// 12, 19 and 25 and a 10 s window, the window from 10 holds three (25 is outside), those from 12
// and 19 hold two, and the result is 3. A level-up exactly `seconds` after the first does not
// count.
int StageReport::MostLevelUpsWithin(double seconds) const {
  // The times are in order: slide a window that starts at each level-up.
  int most = 0;
  size_t last = 0;
  for (size_t first = 0; first < levelUpSeconds.size(); ++first) {
    // `last` never moves back, so the whole scan is linear. If the previous window held only its
    // own level-up, `last` is one behind `first` and has to be pulled up.
    last = std::max(last, first);
    while (last + 1 < levelUpSeconds.size() &&
           levelUpSeconds[last + 1] < levelUpSeconds[first] + seconds) {
      ++last;
    }
    most = std::max(most, static_cast<int>(last - first + 1));
  }
  return most;
}

engine::json::Json StageReport::ToJson() const {
  engine::json::Json json = engine::json::Json::object();
  json["result"] = result;
  json["stage"] = stage;
  json["gameSeconds"] = gameSeconds;
  json["wallSeconds"] = wallSeconds;
  json["frames"] = frames;
  json["playerLevel"] = playerLevel;
  json["kills"] = kills;
  json["coinsEarned"] = coinsEarned;
  json["coinsHeld"] = coinsHeld;
  json["damageTaken"] = damageTaken;
  engine::json::Json taken = engine::json::Json::array();
  for (const auto& skill : skills) taken.push_back({{"name", skill.name}, {"level", skill.level}});
  json["skills"] = taken;
  json["peakAliveEnemies"] = peakAliveEnemies;
  json["simulationFrameTime"] = simulation.Summary();
  // Left out when there are no samples, so a headless run has no key here instead of a row of
  // zeros.
  if (!render.empty()) json["renderFrameTime"] = render.Summary();
  // --- skills ---
  engine::json::Json carried = engine::json::Json::array();
  for (const auto& skill : skillDamage) {
    carried.push_back({{"name", skill.name}, {"damage", skill.damage}, {"kills", skill.kills}});
  }
  json["skillDamage"] = carried;
  // --- level-up pacing ---
  json["levelUpSeconds"] = levelUpSeconds;
  json["mostLevelUpsIn10s"] = MostLevelUpsWithin(10.0);
  json["bossArrivalSeconds"] = bossArrivalSeconds;
  json["levelAtBossArrival"] = levelAtBossArrival;
  // --- first frame ---
  if (firstFrameMilliseconds >= 0) {
    engine::json::Json first = {{"simulation_ms", firstFrameMilliseconds}};
    if (firstFrameRenderMilliseconds >= 0) first["render_ms"] = firstFrameRenderMilliseconds;
    json["firstFrame"] = first;
  }
  // --- pace ---
  json["speed"] = {{"overall", wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0},
                   {"last120s", speedLast120s}};
  // --- navmesh ---
  if (!navMeshSwap.empty()) json["navMeshFrameTime"] = navMeshSwap.Summary();
  // --- shop ---
  if (!shop.is_null()) json["shop"] = shop;
  if (!summary.is_null()) json["summary"] = summary;
  return json;
}

engine::json::Json RunReport::ToJson() const {
  engine::json::Json json = engine::json::Json::object();
  json["seed"] = seed;
  json["outcome"] = outcome;
  engine::json::Json list = engine::json::Json::array();
  for (const auto& stage : stages) list.push_back(stage.ToJson());
  json["stages"] = list;
  return json;
}

// `error` may be null; when given, it is filled only on failure.
bool WriteRunReport(const RunReport& report, const std::filesystem::path& path,
                    std::string* error) {
  // The temporary file sits beside the target, as in "run.json.partial", so the rename stays
  // within one file system and can replace an older report in one step.
  std::filesystem::path temporary = path;
  temporary += ".partial";
  {
    // The stream lives in its own block so that it is flushed and closed before the rename.
    std::ofstream file(temporary, std::ios::trunc);
    file << report.ToJson().dump(2) << '\n';
    if (!file) {
      if (error) *error = path.string() + ": cannot be written";
      return false;
    }
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, path, renameError);
  if (renameError) {
    if (error) *error = path.string() + ": " + renameError.message();
    return false;
  }
  return true;
}

}  // namespace app
