/*
 * Passes each line to stderr, the sink and the captured list in turn, each with its own switch.
 * Contains searches the captured lines only, so it misses whatever was written while capturing was
 * off.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace jelly {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  if (echo_) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), line.text.c_str());
  }
  if (sink_) {
    sink_(line);
  }
  if (capturing_) {
    // Comes last because the line is moved away here.
    captured_.push_back(std::move(line));
  }
}

bool Log::Contains(std::string_view text) const {
  // Compares the whole text; part of a line does not match.
  return std::any_of(captured_.begin(), captured_.end(),
                     [&](const LogLine& l) { return l.text == text; });
}

bool Log::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(captured_.begin(), captured_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text == text; });
}

}  // namespace jelly
