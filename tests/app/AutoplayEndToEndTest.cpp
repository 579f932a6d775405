// The whole game played by the bot, as a player would start it: the program with its flags,
// a data folder and a shortened tuning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/assets/EmbeddedFiles.h"
#include "engine/json/Json.h"
#include "engine/json/TolerantParser.h"
#include "tests/app/ProgramRunner.h"

namespace {

using engine::json::Json;
using testing_support::RunFistfall;

class AutoplayEndToEndTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(::testing::TempDir()) /
             (std::string("fistfall-e2e-") +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
              std::to_string(getpid()));  // other checkouts may run the same test at once
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "tuning");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The built-in bosses with every boss arriving after `startTime` s and `bossHP` hit points.
  void ShortenBosses(double startTime, double bossHP) {
    Json bosses = engine::json::ParseTolerant(*engine::FindEmbeddedFile("tuning/bosses.json"),
                                              "tuning/bosses.json");
    for (auto& [key, boss] : bosses.items()) {
      boss["startTime"] = startTime;
      boss["bossHP"] = bossHP;
    }
    std::ofstream(folder / "tuning" / "bosses.json") << bosses.dump();
  }

  testing_support::ProgramRun Play(const std::string& flags, const std::string& report) {
    return RunFistfall("--headless --autoplay --data-dir " + (folder / "save").string() +
                       " --tuning-dir " + (folder / "tuning").string() + " --report " +
                       (folder / report).string() + " " + flags);
  }

  Json Report(const std::string& name) {
    std::ifstream file(folder / name);
    std::stringstream text;
    text << file.rdbuf();
    return Json::parse(text.str());
  }

  // What must match between two runs with one seed: everything but wall-clock figures.
  static Json WithoutWallClock(Json report) {
    for (auto& stage : report["stages"]) {
      stage.erase("wallSeconds");
      stage.erase("simulationFrameTime");
      stage.erase("renderFrameTime");
      stage.erase("firstFrame");
      stage.erase("speed");
      stage.erase("navMeshFrameTime");
    }
    return report;
  }

  std::filesystem::path folder;
};

TEST_F(AutoplayEndToEndTest, TheBotReachesTheBossAndTheStageEndsWithAConsistentReport) {
  ShortenBosses(30, 60);
  const auto run = Play("--stages 1 --seed 11", "report.json");
  ASSERT_EQ(run.status, 0) << run.output;
  const Json report = Report("report.json");
  EXPECT_EQ(report["outcome"], "finished");
  ASSERT_EQ(report["stages"].size(), 1u) << report.dump(2);
  const Json& stage = report["stages"][0];
  EXPECT_EQ(stage["stage"], 1);
  const std::string result = stage["result"];
  EXPECT_TRUE(result == "completed" || result == "failed") << result;
  if (result == "completed") {
    EXPECT_GE(stage["gameSeconds"].get<double>(), 30.0) << "the boss arrives after 30 s";
  }
  EXPECT_GT(stage["kills"].get<int>(), 0);
  EXPECT_GE(stage["peakAliveEnemies"].get<int>(), 1);
  EXPECT_GT(stage["frames"].get<long long>(), 0);
  // The scene-building first frame stands apart from the other frames' percentiles.
  EXPECT_GT(stage["firstFrame"]["simulation_ms"].get<double>(), 0.0);
  EXPECT_EQ(stage["simulationFrameTime"]["samples"].get<long long>(),
            stage["frames"].get<long long>() - 1);
  EXPECT_GE(stage["navMeshFrameTime"]["samples"].get<long long>(), 1)
      << "the mesh followed the player across the stage";
  EXPECT_GE(stage["coinsHeld"].get<long long>(), stage["coinsEarned"].get<long long>())
      << "a fresh wallet holds at least what the stage earned";
  EXPECT_LE(stage["skills"].size(), stage["playerLevel"].get<size_t>())
      << "one card at most for every level gained";
  // The end panel's summary, in its own block, tells the same story as the tallies.
  const Json& summary = stage["summary"];
  EXPECT_EQ(summary["kills"], stage["kills"]);
  EXPECT_EQ(summary["levelReached"], stage["playerLevel"].get<int>() + 1)
      << "as the badge shows it";
  EXPECT_EQ(summary["coinsEarned"], stage["coinsEarned"]);
  EXPECT_EQ(summary["skills"].size(), stage["skills"].size());
  EXPECT_GT(summary["secondsSurvived"].get<double>(), 0.0);
  EXPECT_LE(summary["secondsSurvived"].get<double>(), stage["gameSeconds"].get<double>());
  EXPECT_EQ(summary["stars"].get<int>() > 0, result == "completed");
  // However many level-ups, the player's console shows the summary line only.
  ASSERT_GT(stage["playerLevel"].get<int>(), 1);
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.starts_with("frames=")) << line;
  }
}

TEST_F(AutoplayEndToEndTest, TheSameSeedPlaysTheSameRun) {
  ShortenBosses(20, 40);
  const std::string flags = "--seconds 40 --seed 5";
  ASSERT_EQ(Play(flags, "first.json").status, 0);
  std::filesystem::remove_all(folder / "save");
  ASSERT_EQ(Play(flags, "second.json").status, 0);
  EXPECT_EQ(WithoutWallClock(Report("first.json")), WithoutWallClock(Report("second.json")));
}

TEST_F(AutoplayEndToEndTest, CoinsAndTheStageSurviveARestartOfTheProgram) {
  ShortenBosses(8, 5);
  const auto first = Play("--stages 1 --seed 3", "first.json");
  ASSERT_EQ(first.status, 0) << first.output;
  const Json played = Report("first.json")["stages"][0];
  const int nextStage = played["result"] == "completed" ? 2 : 1;
  const auto second = Play("--frames 90 --seed 3", "second.json");
  ASSERT_EQ(second.status, 0) << second.output;
  const Json reopened = Report("second.json")["stages"][0];
  EXPECT_EQ(reopened["stage"], nextStage);
  EXPECT_EQ(reopened["coinsHeld"], played["coinsHeld"]);
}

// Eight seconds leave a loaded machine time to reach the first frames; 500 stages are more
// than any machine plays in that time.
TEST_F(AutoplayEndToEndTest, AStopSignalStillLeavesTheReport) {
  const std::string command = std::string("timeout -s INT 8 ") + FISTFALL_PROGRAM +
                              " --headless --autoplay --stages 500 --data-dir " +
                              (folder / "save").string() + " --report " +
                              (folder / "cut.json").string() + " >/dev/null 2>&1";
  std::system(command.c_str());
  ASSERT_TRUE(std::filesystem::exists(folder / "cut.json"));
  const Json report = Report("cut.json");
  EXPECT_EQ(report["outcome"], "signal 2");
  ASSERT_FALSE(report["stages"].empty());
  EXPECT_EQ(report["stages"].back()["result"], "unfinished");
}

TEST_F(AutoplayEndToEndTest, SkillsTakenAtTheStartFightAndTheReportSaysWhatEachDealt) {
  const auto run = Play("--seconds 40 --seed 5 --skills SkyPunch:3,PowerShield", "skills.json");
  ASSERT_EQ(run.status, 0) << run.output;
  const Json report = Report("skills.json");
  ASSERT_FALSE(report["stages"].empty()) << report.dump(2);
  const Json& stage = report["stages"][0];
  ASSERT_GE(stage["skills"].size(), 2u) << stage.dump(2);
  EXPECT_EQ(stage["skills"][0]["name"], "SkyPunch");
  // Level 3 as the cards count it; the bot may pick it again at a level-up.
  EXPECT_GE(stage["skills"][0]["level"].get<int>(), 2);
  ASSERT_GE(stage["skillDamage"].size(), 2u) << stage.dump(2);
  // Both skills taken at the start must have landed hits, whatever course the seed takes; one
  // the bot picks during the run may not have reached an enemy by the end, so it only has to
  // be accounted for.
  std::map<std::string, double> dealt;
  int kills = 0;
  for (const Json& skill : stage["skillDamage"]) {
    EXPECT_GE(skill["damage"].get<double>(), 0.0) << skill.dump();
    dealt[skill["name"]] = skill["damage"].get<double>();
    kills += skill["kills"].get<int>();
  }
  for (const char* taken : {"SkyPunch", "PowerShield"}) {
    EXPECT_GT(dealt[taken], 0.0) << taken << " in " << stage["skillDamage"].dump();
  }
  EXPECT_GT(kills, 0);
  EXPECT_LE(kills, stage["kills"].get<int>());
}

}  // namespace
