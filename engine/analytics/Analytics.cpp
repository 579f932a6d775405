/*
 * Turns game events into JSON lines, keeps the latest in memory and appends them to a file while a
 * folder is set. CustomEvent and RecordLevel build the object and stamp it with Now; Record then
 * hands the line to Append before moving it into recent_. The file is opened anew for each event,
 * so no handle stays open in between.
 */
#include "engine/analytics/Analytics.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace engine {
namespace {

// An indent of -1 keeps the object free of line breaks, which the line-per-event file depends on.
std::string JsonLine(const json::Json& event) {
  // Replace, not throw: a name with stray bytes must not cost the event or the frame.
  return event.dump(-1, ' ', false, json::Json::error_handler_t::replace);
}

std::string Iso8601Utc(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // The format yields 20 characters for a four-digit year, plus the terminating null.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

void AnalyticsService::SetFolder(const std::filesystem::path& folder) {
  folder_ = folder;
  warned_ = false;
}

std::filesystem::path AnalyticsService::FilePath() const {
  return folder_.empty() ? std::filesystem::path() : folder_ / kFileName;
}

void AnalyticsService::CustomEvent(std::string_view name, int value) {
  json::Json event;
  event["event"] = "custom";
  event["name"] = std::string(name);
  event["value"] = value;
  event["time"] = Now();
  Record(JsonLine(event));
}

void AnalyticsService::RecordLevel(std::string_view kind, int level) {
  json::Json event;
  event["event"] = std::string(kind);
  event["level"] = level;
  event["time"] = Now();
  Record(JsonLine(event));
}

void AnalyticsService::Record(std::string line) {
  if (!folder_.empty()) Append(line);
  recent_.push_back(std::move(line));
  if (recent_.size() > kKeptInMemory) recent_.pop_front();
}

void AnalyticsService::Append(const std::string& line) {
  std::error_code ignored;
  // A failure here is left for the open below to report.
  std::filesystem::create_directories(folder_, ignored);
  const std::filesystem::path file = FilePath();
  // Cleared so that an older error is not named as the reason for this failure.
  errno = 0;
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (out) out << line << '\n';
  // Pushes buffered bytes out now, so a failed write shows in the stream state tested next.
  if (out) out.flush();
  if (out || warned_) return;
  warned_ = true;
  const std::string reason = errno != 0 ? std::strerror(errno) : "write failed";
  Log::Warning("analytics: cannot write " + file.string() + " (" + reason +
               "); analytics events are not being saved");
}

std::string AnalyticsService::Now() const {
  return Iso8601Utc(clock_());
}

AnalyticsService& Analytics() {
  return Engine::Current().ServiceOrAdd<AnalyticsService>();
}

}  // namespace engine
