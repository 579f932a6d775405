#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

std::atomic<LogLevel>& ConsoleLevel() {
  static std::atomic<LogLevel> level{LogLevel::Warning};
  return level;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "fistfall: ";
    case LogLevel::Warning:
      return "fistfall: warning: ";
    case LogLevel::Error:
      return "fistfall: error: ";
  }
  return "fistfall: ";
}

}  // namespace

// The store's writer thread logs too, hence the lock.
void Log::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(SinkMutex());
  if (CurrentSink()) {
    CurrentSink()(level, message);
    return;
  }
  if (level < ConsoleLevel().load()) return;
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Log::SetConsoleLevel(LogLevel level) {
  ConsoleLevel().store(level);
}

LogLevel Log::consoleLevel() {
  return ConsoleLevel().load();
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

ScopedLogCapture::ScopedLogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
    text_.append(message);
    text_.push_back('\n');
    ++counts_[static_cast<int>(level)];
  });
}

ScopedLogCapture::~ScopedLogCapture() {
  Log::SetSink(std::move(previous_));
}

int ScopedLogCapture::Count(LogLevel level) const {
  return counts_[static_cast<int>(level)];
}

}  // namespace engine
