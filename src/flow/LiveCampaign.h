/*
 * Implements the CampaignStars interface over a World, so that callers work with world ids, level
 * numbers and stars instead of the save code.
 */
#pragma once

#include "core/CampaignStars.h"

namespace jelly {

class World;

// The level controller's view of the world's live campaign progress.
class LiveCampaign final : public CampaignStars {
 public:
  explicit LiveCampaign(World& world) : world_(world) {}

  int GetAllStars() const override;
  int WorldIdOf(std::string_view sceneName) const override;
  int LastLevel(int worldId) const override;
  std::array<bool, 3> UnlockedStars(int worldId, int level) const override;
  void SetUnlockedStars(int worldId, int level, const std::array<bool, 3>& stars) override;
  void UnlockNextLevel(int worldId) override;
  void SaveCampaignProgress() override;

 private:
  // Not owned: the world has to outlive this object. As a reference it can be passed on as
  // non-const even by the const readers.
  World& world_;
};

}  // namespace jelly
