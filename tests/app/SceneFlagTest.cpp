// --scene names what opens, also on a fresh data folder whose save points at another stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/app/ProgramRunner.h"

namespace {

TEST(SceneFlagTest, ANamedStageOpensAndIsStoredAsTheStageToPlay) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                       ("fistfall-scene-flag-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  const struct {
    const char* flag;
    const char* opened;
  } cases[] = {{"stage5", "stage5"}, {"3", "stage3"}, {"stage10", "stage10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    const std::string data = " --data-dir " + (folder / c.flag).string();
    const auto named = testing_support::RunFistfall(std::string("--headless --frames 90 --scene ") +
                                                    c.flag + data);
    ASSERT_EQ(named.status, 0) << named.output;
    EXPECT_NE(named.output.find(std::string("scene=") + c.opened + "\n"), std::string::npos)
        << named.output;
    // Started again without the flag, the game opens the stage that was named.
    const auto again = testing_support::RunFistfall("--headless --frames 30" + data);
    EXPECT_NE(again.output.find(std::string("scene=") + c.opened + "\n"), std::string::npos)
        << again.output;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
