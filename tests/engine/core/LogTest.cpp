// The console shows what a player should see; a test's sink hears everything.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogTest, TheConsoleShowsWarningsAndErrorsUnlessLoweredToInfo) {
  const struct {
    engine::LogLevel console;
    engine::LogLevel written;
    bool shown;
  } cases[] = {
      {engine::LogLevel::Warning, engine::LogLevel::Info, false},
      {engine::LogLevel::Warning, engine::LogLevel::Warning, true},
      {engine::LogLevel::Warning, engine::LogLevel::Error, true},
      {engine::LogLevel::Info, engine::LogLevel::Info, true},
  };
  // The level is shared by the whole process, so this holds only while earlier tests put back what
  // they changed, as the reset after the loop does.
  ASSERT_EQ(engine::Log::consoleLevel(), engine::LogLevel::Warning) << "the default";
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.written));
    engine::Log::SetConsoleLevel(c.console);
    testing::internal::CaptureStderr();
    engine::Log::Write(c.written, "1 4");
    const std::string shown = testing::internal::GetCapturedStderr();
    // Searches the whole output, so a prefix or line ending around the message does not matter.
    EXPECT_EQ(shown.find("1 4") != std::string::npos, c.shown) << shown;
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  // With the console back at Warning, an info line stays off stderr yet must still reach the sink.
  engine::ScopedLogCapture capture;
  engine::Log::Info("noted");
  EXPECT_EQ(capture.Count(engine::LogLevel::Info), 1) << "a sink hears info lines";
}

}  // namespace
