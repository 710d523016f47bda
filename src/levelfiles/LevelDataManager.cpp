#include "levelfiles/LevelDataManager.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "levelfiles/MySerialize.h"
#include "levelfiles/PictureFile.h"
#include "levelfiles/PlayerFiles.h"
#include "levelfiles/ScreenShootSave.h"

namespace jelly {

bool LevelDataManager::SaveScene(World& world, std::string_view sceneName,
                                 std::string_view levelData) {
  if (!MySerialize::SaveXML(world, sceneName, levelData)) {
    return false;
  }
  if (Camera* camera = Camera::Main(world)) {
    camera->gameObject().AddComponent<ScreenShootSave>().TakeScreenShot(sceneName);
  } else {
    world.log().Warning("No main camera: the level \"" + std::string(sceneName) +
                        "\" is saved without a picture");
  }
  return true;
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

std::optional<Image> LevelDataManager::GetLevelImage(World& world, std::string_view levelName) {
  const FileSystem* files = PlayerFiles::Of(world);
  if (files == nullptr || !MySerialize::AcceptLevelName(world, levelName)) {
    return std::nullopt;
  }
  const std::string path = MySerialize::ImageFile(levelName);
  const auto bytes = files->ReadBytes(path, world.log());
  if (!bytes) {
    return std::nullopt;
  }
  auto picture = PictureFile::Decode(*bytes);
  if (!picture) {
    world.log().Warning("The picture " + path + " cannot be decoded");
  }
  return picture;
}

}  // namespace jelly
