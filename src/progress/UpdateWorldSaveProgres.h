#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "progress/CampaignProgress.h"
#include "progress/LevelStarsInfoCollection.h"
#include "progress/World.h"

namespace jelly {
class World;
}

namespace jelly::progress {

// The campaign progress of one game world: the live campaign in the world's context, its file,
// the older per-world store, and the names of the campaign worlds.
class UpdateWorldSaveProgres {
 public:
  static constexpr std::string_view folderPath = "saveProgress";
  static constexpr std::string_view progressFilePath = "campaingProgress.sav";
  static constexpr std::string_view kLastLevelSetting = "LAST_LEVEL";
  static constexpr std::string_view kFirstLevel = "forestlevels_0";

  // What lives in the world's context.
  struct State {
    CampaignProgress campaignProgress;
    // Told the id of every world that gets unlocked (the analytics event goes here).
    std::function<void(int)> worldUnlocked;
  };

  static CampaignProgress& campaignProgress(jelly::World& game);
  static void SetWorldUnlockedListener(jelly::World& game, std::function<void(int)> listener);

  // --- Campaign ---
  static void LoadCampaignProgress(jelly::World& game);
  static CampaignProgress ReadCampaignProgress(jelly::World& game);
  static void StartNewCampaignProgress(jelly::World& game);
  static bool SaveCampaignProgress(jelly::World& game);
  static void DeleteCampaignProgressFile(jelly::World& game);
  // After the newest unlocked level of the world was finished (its stars already merged).
  static void UnlockNextLevel(jelly::World& game, int worldID);
  static void UnlockWorld(jelly::World& game, int worldToUnlock);
  // The live world, or null for an unknown id or short name.
  static World* GetWorld(jelly::World& game, int worldID);
  static World* GetWorld(jelly::World& game, std::string_view world);

  // --- Names --- (-1 or the empty text when nothing matches)
  // The world of a campaign level scene ("icelevels_7" gives 1).
  static int GeActualtWorldID(std::string_view sceneName);
  // By the whole scene-name prefix ("icelevels" gives 1).
  static int GetCompleteWorldID(std::string_view world);
  // By short name ("ice" gives 1).
  static int GetWorldID(std::string_view world);
  // The file name stem of a world id.
  static std::string GetWorldName(int id);
  // The scene-name prefix of a world id ("icelevels" for 1).
  static std::string GetScenePrefix(int id);
  static std::string GetNextWorld(std::string_view previousWorld);
  static std::string GetPreviousWorld(std::string_view worldString);

  // --- Per-world store ---
  static World ReadProgresion(jelly::World& game, int worldID);
  // By scene-name prefix.
  static World ReadProgresion(jelly::World& game, std::string_view world);
  // By short name: the world progress file with the world open at level 1 and no stars.
  static bool UnlockWorld(jelly::World& game, std::string_view worldString);
  // By scene-name prefix.
  static LevelStarsInfoCollection ReadStarProgresion(jelly::World& game, std::string_view world);

  // The paths of the files inside the data folder.
  static std::string CampaignFile();
  static std::string WorldProgressFile(int id);
  static std::string StarProgressFile(int id);

 private:
  static State& state(jelly::World& game);
  static void KeepDamagedCampaign(jelly::World& game, std::string_view bytes, std::string_view why);
  static World ReadWorldFile(jelly::World& game, int id, std::int32_t freshLastLevel);
};

}  // namespace jelly::progress
