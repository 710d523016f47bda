/*
 * Chooses the selection screen to open from the last level saved in the settings, and pairs normal
 * worlds with hard ones by their index into WorldScenes::kSelection. The settings may be null, and
 * both lookups allow for it.
 */
#include "flow/CurrentWorldInterface.h"

#include <array>

#include "engine/World.h"
#include "flow/WorldScenes.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "progress/UpdateWorldSaveProgres.h"

namespace jelly {

using progress::UpdateWorldSaveProgres;

namespace {

const Settings* SettingsOf(World& world) {
  return world.context().Get<PlatformServices>().settings;
}

}  // namespace

std::string CurrentWorldInterface::GetWorldSceneName(World& world) {
  const Settings* settings = SettingsOf(world);
  if (settings != nullptr && settings->HasKey(UpdateWorldSaveProgres::kLastLevelSetting)) {
    return GetLastWorldPlayed(world);
  }
  return std::string(WorldScenes::kSelection[0]);
}

std::string CurrentWorldInterface::GetLastWorldPlayed(World& world) {
  const Settings* settings = SettingsOf(world);
  const std::string last =
      settings != nullptr ? settings->GetString(UpdateWorldSaveProgres::kLastLevelSetting) : "";
  // The prefix is what stands before the first underscore: "icehard_7" gives "icehard". With no
  // underscore, find returns npos and the whole string is used.
  return SelectionOfPrefix(std::string_view(last).substr(0, last.find('_')));
}

std::string CurrentWorldInterface::SelectionOfPrefix(std::string_view prefix) {
  const int id = UpdateWorldSaveProgres::GetCompleteWorldID(prefix);
  return std::string(id >= 0 ? WorldScenes::kSelection[static_cast<std::size_t>(id)]
                             : WorldScenes::kCredits);
}

std::string CurrentWorldInterface::GetWorldHardName(int currentID) {
  // Ids 1 and 2 lead to 4 and 5; any other id, not just 0, gives 3.
  return std::string(WorldScenes::kSelection[currentID == 1 ? 4 : currentID == 2 ? 5 : 3]);
}

std::string CurrentWorldInterface::GetWorldBack(int currentID) {
  // The way back: 4 and 5 lead to 1 and 2, the rest to 0.
  return std::string(WorldScenes::kSelection[currentID == 4 ? 1 : currentID == 5 ? 2 : 0]);
}

}  // namespace jelly
