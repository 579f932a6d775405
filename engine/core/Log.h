#pragma once
// The engine's log: one line per message on stderr, prefixed with its level. Tests swap the
// sink to see what was said; the game's own logging facade (UDebug) deliberately says nothing.
// The player's console shows warnings and errors only; info lines (what the game notes for its
// developers) reach stderr once the console level is lowered to Info (--verbose). A swapped-in
// sink hears every line whatever the console level.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Replaces the sink (an empty sink restores stderr) and returns the previous one.
  static Sink SetSink(Sink sink);
  // The lowest level stderr shows; Warning unless changed.
  static void SetConsoleLevel(LogLevel level);
  static LogLevel consoleLevel();
};

// Restores the previous sink when it goes out of scope; collects every line meanwhile.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::string& Text() const { return text_; }
  int Count(LogLevel level) const;

 private:
  Log::Sink previous_;
  std::string text_;
  int counts_[3] = {0, 0, 0};
};

}  // namespace engine
