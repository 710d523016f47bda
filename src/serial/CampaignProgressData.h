#pragma once

#include <cstdint>
#include <vector>

#include "serial/WorldData.h"

namespace jelly {

// The stored members of the campaign, as the campaign file holds them.
struct CampaignProgressData {
  std::vector<WorldData> worldsList;  // index = world id
  std::int32_t lastLevelUnlocked = 1;

  bool operator==(const CampaignProgressData&) const = default;
};

}  // namespace jelly
