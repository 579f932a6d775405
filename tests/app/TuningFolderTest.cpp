/*
 * Covers replacing the built-in tuning documents with files from a folder. Two tests call the
 * loader in this process and look at what RemoteHelper then serves; the other two start the
 * program with a bad folder and check its exit code and message. The fixture gives each test an
 * empty folder and afterwards puts the shared documents back, since the loader changes
 * process-wide state.
 */
#include "app/TuningFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/assets/EmbeddedFiles.h"
#include "engine/json/TolerantParser.h"
#include "persistence/RemoteHelper.h"
#include "tests/app/ProgramRunner.h"

namespace {

// The test's name is part of the folder's name, so tests of this fixture don't write into each
// other's files.
class TuningFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    folder =
        std::filesystem::temp_directory_path() /
        ("fistfall-tuning-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left under the same name.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // RemoteHelper outlives the test; without this reset a later test would meet the replaced
    // bosses, such as a health of 42.
    RemoteHelper::GetInstance().ResetDocuments();
    std::filesystem::remove_all(folder);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name) << text;
  }
  std::filesystem::path folder;
};

// The built-in boss document with every boss's health and arrival changed.
std::string Bosses(double bossHP, double startTime) {
  engine::json::Json bosses =
      engine::json::ParseTolerant(*engine::FindEmbeddedFile("tuning/bosses.json"), "bosses.json");
  // Starts from the embedded document and changes two members in every entry, so the result keeps
  // the full structure and only the values under test differ.
  for (auto& [key, boss] : bosses.items()) {
    boss["bossHP"] = bossHP;
    boss["startTime"] = startTime;
  }
  return bosses.dump();
}

// One file is present, so one document is replaced: boss 0 shows the new 42 and 30, while the
// enemy groups still equal the embedded text.
TEST_F(TuningFolderTest, PresentFilesReplaceTheirDocumentsAndMissingOnesStayBuiltIn) {
  Write("bosses.json", Bosses(42, 30));
  const app::TuningLoadResult result = app::LoadTuningFolder(folder);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.replaced, 1);
  auto& remote = RemoteHelper::GetInstance();
  EXPECT_EQ(remote.GetBossData(0).bossHP, 42);
  EXPECT_EQ(remote.GetBossData(0).startTime, 30);
  EXPECT_EQ(remote.GetEnemyGroupDataRemote(), engine::FindEmbeddedFile("tuning/enemyGroups.json"));
}

TEST_F(TuningFolderTest, AMalformedFileIsNamedAndNothingIsReplaced) {
  // A good file beside the broken one; it must not take effect either.
  Write("bosses.json", Bosses(42, 30));
  // The text ends with its outer bracket and brace still open.
  Write("enemyGroups.json", "{ \"0\": [ { enemyIndex: 1, } ");
  const app::TuningLoadResult result = app::LoadTuningFolder(folder);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("enemyGroups.json"), std::string::npos) << result.error;
  EXPECT_EQ(RemoteHelper::GetInstance().GetBossDataRemote(),
            engine::FindEmbeddedFile("tuning/bosses.json"));
}

TEST_F(TuningFolderTest, TheProgramRefusesABadFolderWithOneLine) {
  // The save folder used below lies inside the tuning folder, so TearDown removes both.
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

// A folder is all or nothing, and a bad value is refused before anything plays, whatever it is.
TEST_F(TuningFolderTest, TheProgramRefusesBadValuesWithOneLineNamingFileAndMember) {
  const struct {
    const char* file;
    std::string text;
    // Text expected in the output: the file, then the member's path where one value is at fault.
    const char* named;
  } cases[] = {
      {"bosses.json", "[1]", "bosses.json: expected an object at the top"},
      {"enemyGroups.json", "{}", "enemyGroups.json: has no stages"},
      {"bosses.json", Bosses(-5, 30), "bosses.json: \"0\".bossHP: is -5"},
  };
  for (const auto& c : cases) {
    // Each row starts from an empty folder, otherwise the bad bosses.json of the first row would
    // still be there to be refused in the second.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A valid document next to the bad one, so the refusal is tested on a folder that is partly
    // good.
    Write("incrementalUnits.json",
          std::string(*engine::FindEmbeddedFile("tuning/incrementalUnits.json")));
    Write(c.file, c.text);
    const auto run =
        testing_support::RunFistfall("--headless --frames 1 --tuning-dir " + folder.string() +
                                     " --data-dir " + (folder / "save").string());
    EXPECT_EQ(run.status, 2) << c.named;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    // Both output streams are merged, so exactly one newline means nothing else was printed before
    // or after the refusal.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

}  // namespace
