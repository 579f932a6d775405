/*
 * Checks the program's command line at two levels. The first test hands argument lists straight to
 * the parser and looks at the outcome, the message and, for accepted lines, the options that come
 * back. The second starts the built program through a shell and judges it by its exit code and
 * printed text, so it also covers scene loading and the closing summary. The two share no state:
 * parsing happens in the test process, while a program run leaves its traces only in its data
 * folder.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"

namespace {

using Outcome = app::ParseResult::Outcome;

// Table rows pin the outcome and wording, and the single parses after the loop pin the values
// stored in the options. A new flag usually needs both: a row for each way it can be refused and a
// check that its value arrives.
TEST(CommandLineTest, FlagsAreReadAndBadOnesAreRefusedWithOneMessage) {
  const struct {
    std::vector<std::string> arguments;
    Outcome outcome;
    // Looked up as a substring, so a row may pin just the flag's name or a whole phrase with the
    // range and the rejected value.
    const char* messagePart;
  } cases[] = {
      {{"--headless", "--frames", "600"}, Outcome::Run, ""},
      {{"--help"}, Outcome::Help, "--data-dir"},
      {{"--frames", "ten"}, Outcome::Error, "--frames"},
      {{"--frames", "0"}, Outcome::Error, "--frames"},
      {{"--seconds", "-1"}, Outcome::Error, "--seconds"},
      {{"--frames", "5", "--seconds", "1"}, Outcome::Error, "excludes"},
      {{"--jump"}, Outcome::Error, "--jump"},
      {{"--help"}, Outcome::Help, "--screenshot"},
      {{"--scene", "sandbox", "--screenshot", "a.png", "--stats"}, Outcome::Run, ""},
      {{"--headless", "--screenshot", "a.png"}, Outcome::Error, "excludes"},
      {{"--headless", "--stats"}, Outcome::Error, "excludes"},
      {{"--window-size", "800"}, Outcome::Error, "--window-size"},
      {{"--window-size", "0x600"}, Outcome::Error, "--window-size"},
      {{"--window-size", "800x600x2"}, Outcome::Error, "--window-size"},
      {{"--stages", "0"}, Outcome::Error, "whole number from 1 to 1000000, got '0'"},
      {{"--seconds", "inf"}, Outcome::Error, "--seconds"},
      {{"--seconds", "1e400"}, Outcome::Error, "from 0.02 to 1e+07, got '1e400'"},
      {{"--seconds", "1e-300"}, Outcome::Error, "--seconds"},
      {{"--seconds", "nan"}, Outcome::Error, "--seconds"},
      {{"--seconds", "2.5"}, Outcome::Run, ""},
      {{"--seed", "-1"}, Outcome::Error, "from 0 to 4294967295, got '-1'"},
      {{"--seed", "99999999999"}, Outcome::Error, "--seed"},
      {{"--seed", "4294967295"}, Outcome::Run, ""},
      {{"--seed", "0x10"}, Outcome::Error, "--seed"},
      {{"--frames", "100000000000000000000000"}, Outcome::Error, "--frames"},
      {{"--stages", "100000000000000000000000"}, Outcome::Error, "--stages"},
      {{"--report", "/nonexistent-folder/r.json"},
       Outcome::Error,
       "no folder '/nonexistent-folder'"},
      {{"--report", "/"}, Outcome::Error, "is not a file"},
      {{"--screenshot", "/nonexistent-folder/a.png"}, Outcome::Error, "--screenshot"},
      {{"--stages", "2.5"}, Outcome::Error, "--stages"},
      {{"--headless", "--autoplay", "--stages", "3", "--report", "r.json"}, Outcome::Run, ""},
      {{"--skills", "SkyPunch:3,Damage"}, Outcome::Run, ""},
      {{"--skills", "Punchy"}, Outcome::Error, "no skill named \"Punchy\""},
      {{"--skills", "Damage,Speed"}, Outcome::Error, "\"Speed\""},
      {{"--skills", "SkyPunch:6"}, Outcome::Error, "past its last level, 5"},
      {{"--skills", "SkyPunch:0"}, Outcome::Error, "whole number from 1"},
      {{"--skills", "SkyPunch:two"}, Outcome::Error, "SkyPunch"},
  };
  for (const auto& c : cases) {
    const app::ParseResult result = app::ParseCommandLine(c.arguments);
    // The first argument labels a failure, which is why a row may not have an empty list; the
    // empty command line is parsed separately at the end.
    EXPECT_EQ(result.outcome, c.outcome) << c.arguments.front();
    EXPECT_NE(result.text.find(c.messagePart), std::string::npos) << result.text;
    if (c.outcome == Outcome::Error) {
      // Only errors are held to one line; help text may span several.
      EXPECT_EQ(result.text.find('\n'), std::string::npos) << "one line";
    }
  }
  const auto run = app::ParseCommandLine({"--headless", "--frames", "600", "--seed", "9"});
  EXPECT_TRUE(run.options.headless);
  EXPECT_EQ(run.options.frames, 600);
  EXPECT_EQ(run.options.seed, 9u);

  // The capital X here separates width from height just as the small x does, giving 800 and 600.
  const auto windowed =
      app::ParseCommandLine({"--window-size", "800X600", "--screenshot", "shot.png", "--stats"});
  EXPECT_EQ(windowed.options.windowSize.width, 800);
  EXPECT_EQ(windowed.options.windowSize.height, 600);
  EXPECT_EQ(windowed.options.screenshot, "shot.png");
  EXPECT_TRUE(windowed.options.stats);
  const auto skills = app::ParseCommandLine({"--skills", "SkyPunch:3,Damage"});
  // Stops the test when the count is wrong, because the lines below index both entries.
  ASSERT_EQ(skills.options.startingSkills.size(), 2u);
  EXPECT_EQ(skills.options.startingSkills[0].name, "SkyPunch");
  EXPECT_EQ(skills.options.startingSkills[0].level, 3);
  // "Damage" was given without a level and so starts at 1, while "SkyPunch:3" keeps its 3; the
  // entries stay in the order typed.
  EXPECT_EQ(skills.options.startingSkills[1].level, 1);
  const auto defaults = app::ParseCommandLine({});
  EXPECT_EQ(defaults.options.windowSize.width, 540);
  EXPECT_EQ(defaults.options.windowSize.height, 960);
}

// Runs the program through the shell and returns stdout and stderr as one text. The arguments are
// pasted in unquoted, so the shell splits them at spaces. The status is the exit code, or -1 if
// the pipe could not be opened or the program did not exit normally.
std::string RunProgram(const std::string& arguments, int* status) {
  const std::string command = std::string(FISTFALL_PROGRAM) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 256> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  // Closing waits for the child and yields its raw wait status, so it has to follow the loop that
  // reads the output to its end.
  const int raw = pipe ? pclose(pipe) : -1;
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

TEST(HeadlessRunTest, TheBootSceneOpensTheFirstStageOnTheVirtualClockAndItIsSummarised) {
  const std::string dataDir = ::testing::TempDir() + "fistfall-headless-run";
  int status = 0;
  const std::string output = RunProgram("--headless --frames 600 --data-dir " + dataDir, &status);
  EXPECT_EQ(status, 0) << output;
  // 600 frames make exactly 10.000 seconds, so each frame advances the game by 1/60 s however fast
  // the machine runs.
  EXPECT_NE(output.find("frames=600 game_seconds=10.000"), std::string::npos) << output;
  EXPECT_NE(output.find("scene=stage1"), std::string::npos) << output;

  // An unknown scene name ends the program with code 2 and a message that repeats the name.
  const std::string bad = RunProgram("--headless --scene nowhere --data-dir " + dataDir, &status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(bad.find("--scene nowhere: no such scene"), std::string::npos) << bad;
}

}  // namespace
