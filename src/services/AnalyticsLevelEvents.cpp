/*
 * Forwards each level event with its arguments unchanged to the matching AnalyticsController
 * sender, adding the world given at construction, so a caller holding a LevelAnalytics needs no
 * world; while no service is installed, the events go nowhere.
 */
#include "services/AnalyticsLevelEvents.h"

#include "services/AnalyticsController.h"

namespace jelly {

void AnalyticsLevelEvents::SendPlayNewLevelEvent(int worldID, int level) {
  AnalyticsController::SendPlayNewLevelEvent(world_, worldID, level);
}

void AnalyticsLevelEvents::SendCompleteLastLevelEvent(int worldID, int level, int numStars,
                                                      int timesReset, float timeToComplete) {
  AnalyticsController::SendCompleteLastLevelEvent(world_, worldID, level, numStars, timesReset,
                                                  timeToComplete);
}

void AnalyticsLevelEvents::SendQuitLevelEvent(int worldID, int level, int timesReset) {
  AnalyticsController::SendQuitLevelEvent(world_, worldID, level, timesReset);
}

}  // namespace jelly
