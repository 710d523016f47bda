#pragma once

#include <array>
#include <string_view>

namespace jelly {

// The live campaign progress as a level sees it: star totals, the newest unlocked level of each
// world and the three star flags of each level, changed in memory and written on request.
class CampaignStars {
 public:
  virtual ~CampaignStars() = default;
  virtual int GetAllStars() const = 0;
  // The world a level scene belongs to, from the scene's name.
  virtual int WorldIdOf(std::string_view sceneName) const = 0;
  // The newest unlocked level of the world.
  virtual int LastLevel(int worldId) const = 0;
  // Stars of level `level` (1-based) of the world.
  virtual std::array<bool, 3> UnlockedStars(int worldId, int level) const = 0;
  virtual void SetUnlockedStars(int worldId, int level, const std::array<bool, 3>& stars) = 0;
  virtual void UnlockNextLevel(int worldId) = 0;
  virtual void SaveCampaignProgress() = 0;
};

}  // namespace jelly
