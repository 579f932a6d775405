/*
 * Checks the event log: what one line looks like, how lines reach the file, and what happens when
 * there is no usable folder. Analytics() serves the engine that currently exists, so the fixture's
 * engine gives each test a fresh service. Events are always kept in memory up to a limit and go to
 * analytics.jsonl as well once SetFolder has named a folder that can be written.
 */
#include "engine/analytics/Analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using TempFolder = store_test::TempFolder;

// Splits at line breaks, so an event with an unescaped line break would show up as an extra line.
// A file that cannot be opened gives an empty list.
std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// 2026-12-23T08:30:00Z
std::chrono::system_clock::time_point FixedTime() {
  return std::chrono::system_clock::time_point(std::chrono::seconds(1798014600));
}

class AnalyticsEvents : public ::testing::Test {
 protected:
  // The engine member already exists when this body runs, which the call to Analytics() depends
  // on. The fixed clock makes the time in each line predictable.
  AnalyticsEvents() { Analytics().SetWallClock(FixedTime); }
  Engine engine;
};

TEST_F(AnalyticsEvents, EachEventIsOneJsonLineInItsDocumentedForm) {
  Analytics().LevelStarted(3);
  Analytics().LevelCompleted(3);
  Analytics().LevelFailed(4);
  Analytics().CustomEvent("boss_seen", -2);
  // Compared as text, so the order of the members and the lack of spaces are part of the check.
  const std::deque<std::string> expected = {
      R"({"event":"level_started","level":3,"time":"2026-12-23T08:30:00Z"})",
      R"({"event":"level_completed","level":3,"time":"2026-12-23T08:30:00Z"})",
      R"({"event":"level_failed","level":4,"time":"2026-12-23T08:30:00Z"})",
      R"({"event":"custom","name":"boss_seen","value":-2,"time":"2026-12-23T08:30:00Z"})",
  };
  EXPECT_EQ(Analytics().RecentLines(), expected);
}

TEST_F(AnalyticsEvents, LinesAreAppendedToTheFileInTheDataFolder) {
  TempFolder folder;
  const fs::path dataFolder = folder / "data";  // made when missing
  Analytics().SetFolder(dataFolder);
  Analytics().LevelStarted(1);
  Analytics().CustomEvent("coins", 250);
  {
    // A later session adds to the same file.
    Engine next;
    // The folder has to be set again for the new engine. The third line below shows that the file
    // is added to and not started anew.
    Analytics().SetFolder(dataFolder);
    Analytics().LevelFailed(1);
  }
  const auto lines = ReadLines(dataFolder / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  const std::string events[] = {"level_started", "custom", "level_failed"};
  for (size_t i = 0; i < lines.size(); ++i) {
    const json::Json parsed = json::Json::parse(lines[i]);
    EXPECT_EQ(parsed["event"], events[i]);
    // Only the type is checked, because the second engine was not given the fixed clock.
    EXPECT_TRUE(parsed["time"].is_string());
  }
  EXPECT_EQ(json::Json::parse(lines[1])["value"], 250);
  EXPECT_EQ(json::Json::parse(lines[2])["level"], 1);
}

TEST_F(AnalyticsEvents, NamesAreEscapedSoEveryLineStaysOneValidObject) {
  TempFolder folder;
  Analytics().SetFolder(folder.Path());
  // Holds a quote, a line break, a backslash, a tab, a control character and letters outside
  // ASCII. Parsing the line must give back exactly the same name.
  const std::string awkward = "say \"hi\"\n\\ {}\t\x01 ünïcode";
  Analytics().CustomEvent(awkward, 1);
  Analytics().CustomEvent("bad \xff\xfe bytes", 2);
  const auto lines = ReadLines(folder / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(json::Json::parse(lines[0])["name"], awkward);
  // Each of the two bytes that are not valid UTF-8 is replaced by one U+FFFD, and the rest of the
  // name is kept.
  EXPECT_EQ(json::Json::parse(lines[1])["name"], "bad \uFFFD\uFFFD bytes");
}

TEST_F(AnalyticsEvents, WithoutAFolderEventsStayInMemoryOnly) {
  TempFolder folder;
  for (size_t i = 0; i < AnalyticsService::kKeptInMemory + 5; ++i) {
    Analytics().CustomEvent("tick", static_cast<int>(i));
  }
  EXPECT_TRUE(Analytics().FilePath().empty());
  ASSERT_EQ(Analytics().RecentLines().size(), AnalyticsService::kKeptInMemory);
  // Five events more than the limit push out values 0 to 4. The comma in the pattern keeps 5 from
  // matching 50.
  EXPECT_THAT(Analytics().RecentLines().front(), HasSubstr(R"("value":5,)"));
}

TEST_F(AnalyticsEvents, AnUnwritableFolderWarnsOnceAndTheGameGoesOn) {
  TempFolder folder;
  // An ordinary file stands where a folder is needed, so the data folder below it cannot be made.
  std::ofstream(folder / "not-a-folder") << "x";
  ScopedLogCapture log;
  Analytics().SetFolder(folder / "not-a-folder" / "data");
  for (int level = 1; level <= 3; ++level) Analytics().LevelStarted(level);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_THAT(log.Text(), HasSubstr("analytics.jsonl"));
  EXPECT_EQ(Analytics().RecentLines().size(), 3u);

  // Writing works again after a change of folder. The file gets only the new event; the three from
  // before stay in memory and are not written later.
  Analytics().SetFolder(folder.Path());
  Analytics().LevelCompleted(3);
  EXPECT_EQ(ReadLines(folder / "analytics.jsonl").size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine
