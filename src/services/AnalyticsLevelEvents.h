#pragma once

#include "core/LevelAnalytics.h"

namespace jelly {

class World;

// The level controller's events, passed on to the analytics controller of its world.
class AnalyticsLevelEvents final : public LevelAnalytics {
 public:
  explicit AnalyticsLevelEvents(World& world) : world_(world) {}

  void SendPlayNewLevelEvent(int worldID, int level) override;
  void SendCompleteLastLevelEvent(int worldID, int level, int numStars, int timesReset,
                                  float timeToComplete) override;
  void SendQuitLevelEvent(int worldID, int level, int timesReset) override;

 private:
  World& world_;
};

}  // namespace jelly
