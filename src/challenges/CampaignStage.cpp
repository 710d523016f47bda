/*
 * Turns a world id and level number, or a scene name, into a campaign level's resource name and
 * loads the level's two files. ForScene splits the scene name and passes the numbers to Load,
 * which gets the name from ResourceName, where the range check sits. A stage is returned only when
 * the level text was read and the stage data parsed. ShippedResource builds the same name but only
 * looks whether the level text exists.
 */
#include "challenges/CampaignStage.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "core/LevelManager.h"
#include "engine/Log.h"
#include "localisation/Resources.h"
#include "progress/CampaignProgress.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "progress/World.h"

namespace jelly {

namespace {

using progress::UpdateWorldSaveProgres;

constexpr std::string_view kCampaignLogPrefix = "Campaign: ";

// Worlds count from 0 and levels from 1, so the upper bound is exclusive for the world and
// inclusive for the level.
bool InRange(int world, int level) {
  return world >= 0 && world < progress::CampaignProgress::numWorlds && level >= 1 &&
         level <= progress::World::kLevels;
}

}  // namespace

std::string CampaignStage::SceneName() const {
  return UpdateWorldSaveProgres::GetScenePrefix(world) + "_" + std::to_string(level);
}

std::string CampaignStage::ResourceName(int world, int level) {
  if (!InRange(world, level)) {
    return {};
  }
  char number[8];
  std::snprintf(number, sizeof number, "%02d", level);
  return "Campaign/" + UpdateWorldSaveProgres::GetWorldName(world) + "/" + number;
}

std::optional<CampaignStage> CampaignStage::Load(int world, int level, Log& log) {
  return Load(Resources::Game(), world, level, log);
}

std::optional<CampaignStage> CampaignStage::Load(const Resources& resources, int world, int level,
                                                 Log& log) {
  const std::string name = ResourceName(world, level);
  if (name.empty()) {
    log.Error(std::string(kCampaignLogPrefix) + "no level " + std::to_string(level) + " in world " +
              std::to_string(world));
    return std::nullopt;
  }
  // Both files are read before either result is tested, so a problem with the first does not keep
  // the second from being tried.
  std::optional<std::string> text = resources.ReadText(name, ".lvl", log);
  const std::optional<std::string> json = resources.ReadText(name, ".json", log);
  if (!text || !json) {
    return std::nullopt;
  }
  std::optional<LevelChallenges> data = LevelChallenges::Parse(*json, log);
  if (!data) {
    log.Error(std::string(kCampaignLogPrefix) + "the stage data of " + name + " is broken");
    return std::nullopt;
  }
  return CampaignStage{world, level, std::move(*text), std::move(*data)};
}

std::string CampaignStage::ShippedResource(const Resources& resources, std::string_view sceneName) {
  const std::optional<int> level = LevelManager::LevelNumberOf(sceneName);
  // A scene name without a level number becomes level 0, which the range check refuses, so the
  // name comes back empty.
  std::string name =
      ResourceName(UpdateWorldSaveProgres::GeActualtWorldID(sceneName), level.value_or(0));
  // With an error code passed, a file system failure counts as "no such file" instead of throwing.
  std::error_code error;
  if (name.empty() || !resources.root() ||
      !std::filesystem::is_regular_file(*resources.root() / Resources::FileOf(name, ".lvl"),
                                        error)) {
    return {};
  }
  return name;
}

std::optional<CampaignStage> CampaignStage::ForScene(std::string_view sceneName, Log& log) {
  const int world = UpdateWorldSaveProgres::GeActualtWorldID(sceneName);
  const std::size_t cut = sceneName.find('_');
  int level = 0;
  const char* end = sceneName.data() + sceneName.size();
  // The number must reach the end of the name: "forestlevels_3" gives 3, while "forestlevels_3b"
  // stops at the b and is refused. With nothing after the underscore, or a number too large for
  // int, this test passes but level stays 0, and Load refuses it as out of range.
  const bool number = cut != std::string_view::npos &&
                      std::from_chars(sceneName.data() + cut + 1, end, level).ptr == end;
  if (world < 0 || !number) {
    log.Error(std::string(kCampaignLogPrefix) + "\"" + std::string(sceneName) +
              "\" is no campaign level");
    return std::nullopt;
  }
  return Load(world, level, log);
}

}  // namespace jelly
