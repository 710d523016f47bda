#pragma once

#include <cstdint>
#include <vector>

#include "progress/World.h"

namespace jelly::progress {

// The whole campaign: every world, index = world id.
class CampaignProgress {
 public:
  static constexpr int numWorlds = 6;

  // A new campaign: the forest open at its first level, every other world locked, no stars.
  CampaignProgress();

  // Stars earned over every world, 0 to 432.
  int GetAllStars() const;

  std::vector<World> worldsList;
  // How many unlock steps there have been, starting at 1.
  std::int32_t lastLevelUnlocked = 1;
};

}  // namespace jelly::progress
