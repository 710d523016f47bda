#pragma once

#include <string>
#include <string_view>

namespace jelly {

class AnalyticsService;
class World;

// The game's analytics events, sent to the service installed in the world (nothing is sent
// while there is none). A level is reported by its global index: level + world id x 24.
class AnalyticsController {
 public:
  static constexpr int kLevelsPerWorld = 24;

  // Sends to `service` from now on (null: to nothing) and takes the level controller's and the
  // campaign's events. The service must outlive its installation.
  static void Install(World& world, AnalyticsService* service);
  // The network the advertisement events name.
  static void SetAdNetworkName(World& world, std::string name);
  // A level scene came up: its quit event counts the time from here.
  static void LevelSceneLoaded(World& world);

  static int LevelIndex(int worldID, int level) { return level + worldID * kLevelsPerWorld; }

  static void SendPlayNewLevelEvent(World& world, int worldID, int level);
  static void SendCompleteLastLevelEvent(World& world, int worldID, int level, int numStars,
                                         int timesReset, float timeToComplete);
  static void SendQuitLevelEvent(World& world, int worldID, int level, int timesReset);
  static void SendUnlockNewWorldEvent(World& world, int worldID);
  static void SendClickBannerAdEvent(World& world);
  static void SendClickRewardedAdToRechargeEvent(World& world);
  static void SendCompletedRewardedAdToRechargeEvent(World& world, bool completed);
  static void SendLoadRewardedAdToRechargeEvent(World& world);
};

}  // namespace jelly
