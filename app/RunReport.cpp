#include "app/RunReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace app {

double FrameTimes::Percentile(double p) const {
  if (samples_.empty()) return 0;
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * sorted.size());
  const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

engine::json::Json FrameTimes::Summary() const {
  engine::json::Json summary = engine::json::Json::object();
  summary["samples"] = samples_.size();
  summary["p50_ms"] = Percentile(50);
  summary["p90_ms"] = Percentile(90);
  summary["p99_ms"] = Percentile(99);
  summary["max_ms"] = Percentile(100);
  return summary;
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
  if (!render.empty()) json["renderFrameTime"] = render.Summary();
  // --- skills ---
  engine::json::Json carried = engine::json::Json::array();
  for (const auto& skill : skillDamage) {
    carried.push_back({{"name", skill.name}, {"damage", skill.damage}, {"kills", skill.kills}});
  }
  json["skillDamage"] = carried;
  // --- first frame ---
  if (firstFrameMilliseconds >= 0) {
    engine::json::Json first = {{"simulation_ms", firstFrameMilliseconds}};
    if (firstFrameRenderMilliseconds >= 0) first["render_ms"] = firstFrameRenderMilliseconds;
    json["firstFrame"] = first;
  }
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

bool WriteRunReport(const RunReport& report, const std::filesystem::path& path,
                    std::string* error) {
  std::filesystem::path temporary = path;
  temporary += ".partial";
  {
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
