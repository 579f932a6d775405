#pragma once
// Analytics: level started / completed / failed with the displayed stage number, and custom
// events with a name and an integer. Each event is one JSON object on its own line, appended
// to "analytics.jsonl" in the data folder the program sets:
//
//   {"event":"level_started","level":3,"time":"2026-12-23T08:30:00Z"}
//   {"event":"level_completed","level":3,"time":"2026-12-23T08:31:12Z"}
//   {"event":"level_failed","level":4,"time":"2026-12-23T08:33:40Z"}
//   {"event":"custom","name":"boss_seen","value":2,"time":"2026-12-23T08:34:02Z"}
//
// Members come in that order; "time" is UTC to the second. Names are JSON-escaped, and bytes
// that are not UTF-8 become U+FFFD, so every line stays one valid JSON object.
//
// With no folder set nothing is written. The most recent events are kept in memory either
// way, for tests and reports. A file that cannot be written gives one warning per folder and
// the game goes on; later events keep trying, silently.
#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/EngineService.h"

namespace engine {

class AnalyticsService : public EngineService {
 public:
  static constexpr std::size_t kKeptInMemory = 1000;
  static constexpr const char* kFileName = "analytics.jsonl";
  using WallClock = std::function<std::chrono::system_clock::time_point()>;

  // An empty path stops writing.
  void SetFolder(const std::filesystem::path& folder);
  const std::filesystem::path& folder() const { return folder_; }
  // Empty when no folder is set.
  std::filesystem::path FilePath() const;

  void LevelStarted(int level) { RecordLevel("level_started", level); }
  void LevelCompleted(int level) { RecordLevel("level_completed", level); }
  void LevelFailed(int level) { RecordLevel("level_failed", level); }
  void CustomEvent(std::string_view name, int value);

  // The JSON lines as written (without the newline), oldest first, at most kKeptInMemory.
  const std::deque<std::string>& RecentLines() const { return recent_; }
  // For tests: where "time" comes from (the system clock by default).
  void SetWallClock(WallClock clock) { clock_ = std::move(clock); }

 private:
  void RecordLevel(std::string_view event, int level);
  void Record(std::string line);
  void Append(const std::string& line);
  std::string Now() const;

  std::filesystem::path folder_;
  bool warned_ = false;
  std::deque<std::string> recent_;
  WallClock clock_ = [] { return std::chrono::system_clock::now(); };
};

// The current engine's analytics, added on first use.
AnalyticsService& Analytics();

}  // namespace engine
