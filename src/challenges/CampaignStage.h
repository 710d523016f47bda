#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "challenges/LevelChallenges.h"

namespace jelly {

class Log;
class Resources;

// One campaign level as the game ships it: the level text in data/campaign/<world>/NN.lvl and
// its stage data (challenges, tips, flags, camera, music, gem) in NN.json beside it, <world>
// being the world's file stem ("forest") and NN the level number 01 to 24. The level scene
// builds `levelText` in play form and applies `data` (PlayableLevel does both).
struct CampaignStage {
  int world = 0;  // the world id, 0 to 5
  int level = 0;  // 1 to 24
  std::string levelText;
  LevelChallenges data;

  // The level's scene name ("forestlevels_3").
  std::string SceneName() const;

  // The resource name of a level's files without the extension ("Campaign/forest/03"), or the
  // empty text for a world or level number out of range.
  static std::string ResourceName(int world, int level);
  // The level from the game's data folder; nullopt, logged, when the world or level number is
  // out of range or a file is missing or broken.
  static std::optional<CampaignStage> Load(int world, int level, Log& log);
  static std::optional<CampaignStage> Load(const Resources& resources, int world, int level,
                                           Log& log);
  // The resource name of the level of a campaign scene ("forestlevels_3") when `resources`
  // hold its level text; the empty text, quietly, for another scene or a level not made yet.
  static std::string ShippedResource(const Resources& resources, std::string_view sceneName);
  // The level of a campaign scene name ("forestlevels_3"); nullopt, logged, for any other.
  static std::optional<CampaignStage> ForScene(std::string_view sceneName, Log& log);
};

}  // namespace jelly
