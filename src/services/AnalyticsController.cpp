/*
 * Turns game events into calls on the analytics service installed for a world. The class has no
 * members of its own: service, network name and level start time sit in a State held by the
 * world's context. Install also hooks up the sources, placing an AnalyticsLevelEvents in
 * LevelServices and listening for unlocked worlds. Each sender looks the service up again and does
 * nothing when it is null, so game code may send at any time.
 */
#include "services/AnalyticsController.h"

#include <memory>

#include "core/LevelServices.h"
#include "engine/World.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "services/AnalyticsLevelEvents.h"
#include "services/AnalyticsService.h"

namespace jelly {

namespace {

struct State {
  // Not owned; the caller of Install keeps it alive.
  AnalyticsService* service = nullptr;
  // Owned here because LevelServices holds just a plain pointer to it.
  std::unique_ptr<AnalyticsLevelEvents> levelEvents;
  std::string adNetwork;
  // World time in seconds; it stays 0 until LevelSceneLoaded runs, so a quit before that counts
  // from time 0.
  double levelLoadedAt = 0.0;
};

State& StateOf(World& world) {
  return world.context().Get<State>();
}

AnalyticsService* Service(World& world) {
  return StateOf(world).service;
}

}  // namespace

void AnalyticsController::Install(World& world, AnalyticsService* service) {
  State& state = StateOf(world);
  state.service = service;
  // Made once and kept when the service is removed or exchanged, so a pointer taken from the slot
  // earlier does not dangle.
  if (!state.levelEvents) {
    state.levelEvents = std::make_unique<AnalyticsLevelEvents>(world);
  }
  LevelAnalytics*& slot = world.context().Get<LevelServices>().analytics;
  if (service != nullptr) {
    slot = state.levelEvents.get();
    progress::UpdateWorldSaveProgres::SetWorldUnlockedListener(
        world, [&world](int id) { SendUnlockNewWorldEvent(world, id); });
  } else {
    // Another LevelAnalytics may have taken the slot since; it is left in place.
    if (slot == state.levelEvents.get()) {
      slot = nullptr;
    }
    // Removes the listener, which holds a reference to this world.
    progress::UpdateWorldSaveProgres::SetWorldUnlockedListener(world, nullptr);
  }
}

void AnalyticsController::SetAdNetworkName(World& world, std::string name) {
  StateOf(world).adNetwork = std::move(name);
}

void AnalyticsController::LevelSceneLoaded(World& world) {
  StateOf(world).levelLoadedAt = world.time();
}

void AnalyticsController::SendPlayNewLevelEvent(World& world, int worldID, int level) {
  if (AnalyticsService* service = Service(world)) {
    // World 2, level 5 is reported as 5 + 2 * 24 = 53. AnalyticsReport reverses this sum, so the
    // two must change together.
    service->LevelStart(LevelIndex(worldID, level));
  }
}

void AnalyticsController::SendCompleteLastLevelEvent(World& world, int worldID, int level,
                                                     int numStars, int timesReset,
                                                     float timeToComplete) {
  if (AnalyticsService* service = Service(world)) {
    // The elapsed time is the caller's own figure here, whereas the quit event measures it from
    // LevelSceneLoaded.
    service->LevelComplete(LevelIndex(worldID, level), {{"unlocked_stars", numStars},
                                                        {"times_reset", timesReset},
                                                        {"time_elapsed", timeToComplete}});
  }
}

void AnalyticsController::SendQuitLevelEvent(World& world, int worldID, int level, int timesReset) {
  if (AnalyticsService* service = Service(world)) {
    const float elapsed = static_cast<float>(world.time() - StateOf(world).levelLoadedAt);
    service->LevelQuit(LevelIndex(worldID, level),
                       {{"times_reset", timesReset}, {"time_elapsed", elapsed}});
  }
}

void AnalyticsController::SendUnlockNewWorldEvent(World& world, int worldID) {
  if (AnalyticsService* service = Service(world)) {
    service->CustomEvent("unlock_world", {{"wolrd_id", worldID}});
  }
}

void AnalyticsController::SendClickBannerAdEvent(World& world) {
  if (AnalyticsService* service = Service(world)) {
    service->CustomEvent("ad_banner_click", {});
  }
}

void AnalyticsController::SendClickRewardedAdToRechargeEvent(World& world) {
  if (AnalyticsService* service = Service(world)) {
    service->CustomEvent("ad_rewarded_click", {});
  }
}

void AnalyticsController::SendCompletedRewardedAdToRechargeEvent(World& world, bool completed) {
  if (AnalyticsService* service = Service(world)) {
    // AdsController sends true when the reward is earned and false when the video closes.
    service->AdComplete(completed, StateOf(world).adNetwork);
  }
}

void AnalyticsController::SendLoadRewardedAdToRechargeEvent(World& world) {
  if (AnalyticsService* service = Service(world)) {
    service->AdStart(true, StateOf(world).adNetwork);
  }
}

}  // namespace jelly
