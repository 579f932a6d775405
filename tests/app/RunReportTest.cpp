/*
 * Tests the numbers and the file a play session leaves behind. Frame times go in one by one and
 * come out as percentiles, first on ten samples with exact answers, then on millions within a
 * tolerance. A report holding two stages is then written to disk, parsed again as JSON and
 * compared member by member.
 */
#include "app/RunReport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(RunReportTest, PercentilesUseTheNearestRank) {
  app::FrameTimes times;
  // With no samples the answer is 0.
  EXPECT_EQ(times.Percentile(50), 0.0);
  // Added from slowest to fastest, so the result can't lean on arrival order. With ten samples the
  // 50th percentile is rank 5, or 5 ms, while the 51st is 5.1 and rounds up to rank 6.
  for (int ms = 10; ms >= 1; --ms) times.Add(ms);
  const struct {
    double p;
    double expected;
  } cases[] = {{0, 1}, {10, 1}, {50, 5}, {51, 6}, {90, 9}, {99, 10}, {100, 10}};
  for (const auto& c : cases) EXPECT_EQ(times.Percentile(c.p), c.expected) << c.p;
}

// Ten hours of frames fit in the same memory as one minute and still read within 1%.
TEST(RunReportTest, PercentilesOfAVeryLongStageStayCloseToTheTrueOnes) {
  app::FrameTimes times;
  constexpr int kFrames = 2'160'000;
  // The 1000 distinct values repeat 2160 times, so exact percentiles follow from one cycle: the
  // 50th is its 500th value, 1 + 499 * 0.05 = 25.95.
  for (int i = 0; i < kFrames; ++i) times.Add(1.0 + (i % 1000) * 0.05);  // 1 .. 50.95 ms
  const struct {
    double p;
    double exact;
  } cases[] = {{0, 1.0}, {50, 25.95}, {90, 45.95}, {99, 50.45}, {100, 50.95}};
  for (const auto& c : cases) EXPECT_NEAR(times.Percentile(c.p), c.exact, c.exact * 0.01) << c.p;
  EXPECT_EQ(times.Summary()["samples"], kFrames);
}

TEST(RunReportTest, WrittenReportReadsBackWithEveryStage) {
  app::RunReport report;
  report.seed = 7;
  app::StageReport stage;
  stage.result = "completed";
  stage.stage = 3;
  stage.skills = {{"Damage", 2}};
  // The second stage is left at its defaults and must read back as "unfinished".
  report.stages = {stage, app::StageReport{}};
  const auto path = std::filesystem::temp_directory_path() / "fistfall-report-test.json";
  std::string error;
  ASSERT_TRUE(app::WriteRunReport(report, path, &error)) << error;
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  const auto json = engine::json::Json::parse(text.str());
  EXPECT_EQ(json["seed"], 7);
  ASSERT_EQ(json["stages"].size(), 2u);
  EXPECT_EQ(json["stages"][0]["result"], "completed");
  EXPECT_EQ(json["stages"][0]["skills"][0]["level"], 2);
  EXPECT_EQ(json["stages"][1]["result"], "unfinished");
  EXPECT_FALSE(json["stages"][0].contains("renderFrameTime")) << "nothing was drawn";
  std::filesystem::remove(path);

  EXPECT_FALSE(app::WriteRunReport(report, "/nonexistent-folder/r.json", &error));
  EXPECT_NE(error.find("/nonexistent-folder/r.json"), std::string::npos);
}

}  // namespace
