#include "app/TuningFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/EmbeddedFiles.h"
#include "persistence/RemoteHelper.h"
#include "tests/app/ProgramRunner.h"

namespace {

class TuningFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    folder =
        std::filesystem::temp_directory_path() /
        ("fistfall-tuning-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    RemoteHelper::GetInstance().ResetDocuments();
    std::filesystem::remove_all(folder);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name) << text;
  }
  std::filesystem::path folder;
};

TEST_F(TuningFolderTest, PresentFilesReplaceTheirDocumentsAndMissingOnesStayBuiltIn) {
  Write("bosses.json", R"({ "0": { bossHP: 42, startTime: 30 } })");
  const app::TuningLoadResult result = app::LoadTuningFolder(folder);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.replaced, 1);
  auto& remote = RemoteHelper::GetInstance();
  EXPECT_EQ(remote.GetBossData(0).bossHP, 42);
  EXPECT_EQ(remote.GetBossData(0).startTime, 30);
  EXPECT_EQ(remote.GetEnemyGroupDataRemote(), engine::FindEmbeddedFile("tuning/enemyGroups.json"));
}

TEST_F(TuningFolderTest, AMalformedFileIsNamedAndNothingIsReplaced) {
  Write("bosses.json", R"({ "0": { bossHP: 42 } })");
  Write("enemyGroups.json", "{ \"0\": [ { enemyIndex: 1, } ");
  const app::TuningLoadResult result = app::LoadTuningFolder(folder);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("enemyGroups.json"), std::string::npos) << result.error;
  EXPECT_EQ(RemoteHelper::GetInstance().GetBossDataRemote(),
            engine::FindEmbeddedFile("tuning/bosses.json"));
}

TEST_F(TuningFolderTest, TheProgramRefusesABadFolderWithOneLine) {
  Write("incrementalUnits.json", "not json");
  const auto bad =
      testing_support::RunFistfall("--headless --frames 1 --tuning-dir " + folder.string() +
                                   " --data-dir " + (folder / "save").string());
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("incrementalUnits.json"), std::string::npos) << bad.output;
  const auto missing = testing_support::RunFistfall("--headless --frames 1 --tuning-dir " +
                                                    (folder / "nowhere").string());
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.output.find("not a folder"), std::string::npos) << missing.output;
}

}  // namespace
