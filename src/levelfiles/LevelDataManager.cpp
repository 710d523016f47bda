#include "levelfiles/LevelDataManager.h"

#include "engine/World.h"
#include "levelfiles/MySerialize.h"
#include "levelfiles/PlayerFiles.h"

namespace jelly {

bool LevelDataManager::SaveScene(World& world, std::string_view sceneName,
                                 std::string_view levelData) {
  return MySerialize::SaveXML(world, sceneName, levelData);
}

std::vector<std::string> LevelDataManager::GetExistingFiles(World& world) {
  std::vector<std::string> names;
  const FileSystem* files = PlayerFiles::Of(world);
  if (files == nullptr) {
    return names;
  }
  const std::string folder = MySerialize::GetFilePath(world);
  for (const std::string& file : files->ListFolder(folder, world.log())) {
    // Only whole ".sav" names: a save interrupted by a crash leaves "<name>.sav.tmp-..." behind.
    if (file.find(".meta") != std::string::npos || !file.ends_with(MySerialize::kLevelExtension)) {
      continue;
    }
    std::string name = file.substr(0, file.size() - MySerialize::kLevelExtension.size());
    // A file put there by hand may not make a name the other operations accept (".sav").
    if (!MySerialize::LevelNameRefusal(name)) {
      names.push_back(std::move(name));
    }
  }
  return names;
}

}  // namespace jelly
