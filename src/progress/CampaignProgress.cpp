/*
 * Fills the world list in id order, so index and id agree, and counts stars afresh from the worlds
 * at each call.
 */
#include "progress/CampaignProgress.h"

namespace jelly::progress {

CampaignProgress::CampaignProgress() {
  worldsList.reserve(numWorlds);
  for (int id = 0; id < numWorlds; ++id) {
    worldsList.emplace_back(id, id == 0 ? 1 : 0, 0);
  }
}

int CampaignProgress::GetAllStars() const {
  int total = 0;
  for (const World& world : worldsList) {
    total += world.GetUnlockedStarsTotal();
  }
  return total;
}

}  // namespace jelly::progress
