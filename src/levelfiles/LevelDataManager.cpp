#include "levelfiles/LevelDataManager.h"

#include <array>
#include <optional>
#include <string>

#include "core/UtilsVorbel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "image/PictureFile.h"
#include "levelfiles/MySerialize.h"
#include "levelfiles/PrefabInfo.h"
#include "levelfiles/ScreenShootSave.h"
#include "savefiles/PlayerFiles.h"

namespace jelly {

namespace {

// The containers under the stage root. The player's container is the player template itself,
// and the undo stack's "BackUpContainer" lies outside the stage, so neither is made here.
constexpr std::array<std::string_view, 10> kStageContainers{
    containers::GroundContainer,       containers::RampContainer,
    containers::IceContainer,          containers::MobileCubesContainer,
    containers::StoneButtonsContainer, containers::TeleportContainer,
    containers::LaserContainer,        containers::SandCubesContainer,
    containers::StalactiteContainer,   containers::DesertSpikesContainer};

// Creates the object of one record and applies its fields; the serialiser of every object
// created goes to `built`, even when its fields then fail.
LevelTextError BuildRecord(World& world, std::string_view record, std::vector<PrefabInfo*>& built) {
  const std::vector<std::string_view> parts = LevelText::Split(record, LevelDataManager::NAME);
  const std::string path(parts.front());
  if (!world.templates().Has(path)) {
    return LevelText::Concat({"no template \"", LevelText::Excerpt(path), "\""});
  }
  if (parts.size() < 2) {
    return LevelText::Concat({"no '%' after the template path \"", path, "\""});
  }
  GameObject& object = *world.Instantiate(path);
  PrefabInfo* info = object.GetComponent<PrefabInfo>();
  if (info == nullptr) {
    world.DestroyImmediate(object);
    return LevelText::Concat({"the template \"", path, "\" holds no level record"});
  }
  built.push_back(info);
  // Instances carry their template's name, without any copy mark such as "(1)".
  object.SetName(object.name().substr(0, object.name().find('(')));
  if (LevelTextError error = info->SetInfo(parts[1])) {
    return LevelText::Concat({"\"", path, "\": ", *error});
  }
  return std::nullopt;
}

// Runs one pass over the built objects, in record order, skipping any an earlier step removed.
template <class Pass>
void EachLive(const std::vector<PrefabInfo*>& built, Pass pass) {
  for (PrefabInfo* info : built) {
    if (!info->gameObject().destroyed()) {
      pass(*info);
    }
  }
}

}  // namespace

GameObject& LevelDataManager::CreateContainers(World& world) {
  GameObject* root = world.Find(containers::LevelObjects);
  if (root == nullptr) {
    root = &world.CreateObject(std::string(containers::LevelObjects));
  }
  for (std::string_view name : kStageContainers) {
    if (world.Find(name) == nullptr) {
      world.CreateObject(std::string(name), &root->transform());
    }
  }
  return *root;
}

std::string LevelDataManager::GetLevelData(World& world) {
  std::string text;
  bool first = true;
  for (PrefabInfo* info : world.FindObjectsOfType<PrefabInfo>()) {
    if (!first) {
      text += ELEMENT;
    }
    first = false;
    text += info->GetPath() + NAME + info->GetInfo();
  }
  return text;
}

LevelDataManager::BuildResult LevelDataManager::LoadDataLevel(World& world,
                                                              std::string_view levelData,
                                                              bool play) {
  BuildResult result;
  // Texts kept or edited outside the game may start with a byte-order mark and put line ends
  // between records; neither belongs to a record.
  levelData = LevelText::Trim(LevelText::WithoutByteOrderMark(levelData));
  if (levelData.empty()) {
    return result;
  }
  const std::vector<std::string_view> records = LevelText::Split(levelData, ELEMENT);
  if (records.size() > kMaxRecords) {
    result.error = "Level text of " + std::to_string(records.size()) +
                   " records refused: a stage " + "the editor can make has at most " +
                   std::to_string(kMaxRecords);
    world.log().Error(*result.error);
    return result;
  }
  // The play pass removes buried ground; what it removes stays readable until the build ends.
  World::BusyScope busy(world);
  std::vector<PrefabInfo*> built;
  built.reserve(records.size());
  std::size_t index = 0;
  for (std::string_view record : records) {
    ++index;
    LevelTextError error = BuildRecord(world, LevelText::Trim(record), built);
    result.created = built.size();
    if (error) {
      result.error = LevelText::Concat({"Level text record ", std::to_string(index), ": ", *error});
      world.log().Error(*result.error);
      return result;
    }
  }
  EachLive(built, [](PrefabInfo& info) { info.Fix(); });
  if (play) {
    EachLive(built, [](PrefabInfo& info) { info.FixPlay(); });
  }
  return result;
}

LevelDataManager::BuildResult LevelDataManager::LoadLevel(World& world, std::string_view name) {
  return LoadDataLevel(world, MySerialize::LoadXML(world, name), false);
}

bool LevelDataManager::SaveScene(World& world, std::string_view sceneName,
                                 std::string_view levelData) {
  const FileSystem* files = PlayerFiles::Of(world);
  const std::string levelFile = MySerialize::LevelFile(sceneName);
  // What the level file held before, so that a save whose picture fails can be taken back.
  const bool existed = files != nullptr && files->Exists(levelFile, world.log());
  const std::optional<std::string> before =
      existed ? files->ReadText(levelFile, world.log()) : std::nullopt;
  if (!MySerialize::SaveXML(world, sceneName, levelData)) {
    return false;
  }
  Camera* camera = Camera::Main(world);
  if (camera == nullptr) {
    world.log().Warning("No main camera: the level \"" + std::string(sceneName) +
                        "\" is saved without a picture");
  }
  const ScreenShootSave::Shot shot =
      camera != nullptr
          ? camera->gameObject().AddComponent<ScreenShootSave>().TakeScreenShot(sceneName)
          : ScreenShootSave::Shot::NoPicture;
  if (shot == ScreenShootSave::Shot::NoPicture) {
    // A picture of the stage as it was would be a lie beside the new level.
    const std::string picture = MySerialize::ImageFile(sceneName);
    if (files != nullptr && files->Exists(picture, world.log())) {
      files->Delete(picture, world.log());
    }
  } else if (shot == ScreenShootSave::Shot::Failed) {
    world.log().Error("The picture of the level \"" + std::string(sceneName) +
                      "\" could not be written, so the level is not saved");
    if (before) {
      files->WriteText(levelFile, *before, world.log());
    } else if (files != nullptr && !existed) {
      files->Delete(levelFile, world.log());
    }
    return false;
  }
  return true;
}

bool LevelDataManager::SaveScene(World& world, std::string_view sceneName) {
  return SaveScene(world, sceneName, GetLevelData(world));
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
