#pragma once

namespace jelly {

// The level events sent to the analytics service.
class LevelAnalytics {
 public:
  virtual ~LevelAnalytics() = default;
  virtual void SendPlayNewLevelEvent(int worldID, int level) = 0;
  virtual void SendCompleteLastLevelEvent(int worldID, int level, int numStars, int timesReset,
                                          float timeToComplete) = 0;
  virtual void SendQuitLevelEvent(int worldID, int level, int timesReset) = 0;
};

}  // namespace jelly
