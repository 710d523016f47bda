#pragma once

#include <iosfwd>
#include <map>
#include <string_view>

namespace jelly {

// The level designer's view of the analytics file: per level, how often it was started and
// completed, how often it was restarted on the way, and how long it took.
class AnalyticsReport {
 public:
  struct Level {
    int starts = 0;
    int completions = 0;
    int quits = 0;
    // Restarts over the runs that ended (completed or quit).
    int resets = 0;
    double completeSeconds = 0.0;

    double MeanResets() const;
    double MeanSecondsToComplete() const;
  };

  // Reads the lines of the file; lines that are not events are counted, not fatal.
  explicit AnalyticsReport(std::string_view fileText);

  const std::map<int, Level>& levels() const { return levels_; }
  int events() const { return events_; }
  int unreadable() const { return unreadable_; }

  // A table, one line per level in index order, then the advertisement and world lines.
  void Print(std::ostream& out) const;

 private:
  std::map<int, Level> levels_;
  int events_ = 0;
  int unreadable_ = 0;
  int bannerTaps_ = 0;
  int videosStarted_ = 0;
  int videosWatched_ = 0;
  int worldsUnlocked_ = 0;
};

}  // namespace jelly
