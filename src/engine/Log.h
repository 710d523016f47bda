#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jelly {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

// The game's log. Every message the game reports goes through here, so tests can capture and
// assert the exact lines. One log belongs to one world; nothing here is process-global.
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // Lines also go to stderr unless muted (tests mute it and read the captured lines instead).
  void SetEcho(bool echo) { echo_ = echo; }
  void SetSink(Sink sink) { sink_ = std::move(sink); }

  // Capturing keeps every line in memory until cleared.
  void StartCapture() { capturing_ = true; }
  const std::vector<LogLine>& Captured() const { return captured_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  void ClearCaptured() { captured_.clear(); }

 private:
  bool echo_ = true;
  bool capturing_ = false;
  Sink sink_;
  std::vector<LogLine> captured_;
};

}  // namespace jelly
