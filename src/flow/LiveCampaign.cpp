/*
 * Answers campaign questions by forwarding them to UpdateWorldSaveProgres with the stored world,
 * and keeps no progress of its own. Star reads and writes both go through StarsOf, so they share
 * one range check. Setting stars only changes the progress in memory; SaveCampaignProgress is a
 * separate call.
 */
#include "flow/LiveCampaign.h"

#include "progress/UpdateWorldSaveProgres.h"

namespace jelly {

using progress::UpdateWorldSaveProgres;

namespace {

// The stars of a level of the live campaign, or null for a world or level that is not there.
progress::World::LevelStars* StarsOf(World& game, int worldId, int level) {
  progress::World* world = UpdateWorldSaveProgres::GetWorld(game, worldId);
  // Levels count from 1: with 24 entries, level 1 is index 0 and level 24 is index 23, while 0 and
  // 25 give null.
  if (world == nullptr || level < 1 || level > static_cast<int>(world->unlockedStars.size())) {
    return nullptr;
  }
  return &world->unlockedStars[static_cast<std::size_t>(level - 1)];
}

}  // namespace

int LiveCampaign::GetAllStars() const {
  return UpdateWorldSaveProgres::campaignProgress(world_).GetAllStars();
}

int LiveCampaign::WorldIdOf(std::string_view sceneName) const {
  return UpdateWorldSaveProgres::GeActualtWorldID(sceneName);
}

int LiveCampaign::LastLevel(int worldId) const {
  const progress::World* world = UpdateWorldSaveProgres::GetWorld(world_, worldId);
  // An unknown world reports 0, which is below the first level.
  return world != nullptr ? world->lastLevel : 0;
}

std::array<bool, 3> LiveCampaign::UnlockedStars(int worldId, int level) const {
  const progress::World::LevelStars* stars = StarsOf(world_, worldId, level);
  // Returns a copy; a level that is not there reads as three unearned stars.
  return stars != nullptr ? *stars : std::array<bool, 3>{false, false, false};
}

void LiveCampaign::SetUnlockedStars(int worldId, int level, const std::array<bool, 3>& stars) {
  // A write to a world or level that is not there is dropped without a message.
  if (progress::World::LevelStars* stored = StarsOf(world_, worldId, level)) {
    *stored = stars;
  }
}

void LiveCampaign::UnlockNextLevel(int worldId) {
  UpdateWorldSaveProgres::UnlockNextLevel(world_, worldId);
}

void LiveCampaign::SaveCampaignProgress() {
  UpdateWorldSaveProgres::SaveCampaignProgress(world_);
}

}  // namespace jelly
