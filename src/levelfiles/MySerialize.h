#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"

namespace jelly {

class World;

// The level files of the data folder: one scrambled SceneData file per level and its thumbnail.
class MySerialize {
 public:
  static constexpr std::string_view folderPath = "levelsEditorData";
  static constexpr std::string_view folderImgPath = "levelsEditorImg";
  static constexpr std::string_view kLevelExtension = ".sav";
  static constexpr std::string_view kImageExtension = ".png";
  static constexpr std::size_t kMaxLevelNameLength = 100;

  // File systems hold names of at most 255 bytes; the level's ending and a save's temporary
  // suffix go on top of the name.
  static constexpr std::size_t kMaxFileNameBytes = 255;
  static constexpr std::size_t kMaxLevelNameBytes =
      kMaxFileNameBytes - kLevelExtension.size() - kTempFileSuffixLength;
  static_assert(kLevelExtension.size() == kImageExtension.size());

  // Why `name` cannot name a level, or nullopt when it can. A name is used as exactly one file
  // name: it must not be empty, "." or "..", hold a path separator, a control character or
  // broken UTF-8, be longer than 100 characters or take more than 240 bytes as UTF-8.
  static std::optional<std::string> LevelNameRefusal(std::string_view name);
  // As above, logging the refusal.
  static bool AcceptLevelName(World& world, std::string_view name);

  // Both folders exist afterwards (true) or an error was logged.
  static bool CreateDirectory(World& world);
  // Writes the level file of `sceneName` holding `sceneInfo`, replacing an old one. False,
  // logged, when the name is refused or the write fails.
  static bool SaveXML(World& world, std::string_view sceneName, std::string_view sceneInfo);
  // The level text, or the empty text when the level does not exist or cannot be read.
  static std::string LoadXML(World& world, std::string_view sceneName);
  // The folders inside the data folder, with the trailing '/'.
  static std::string GetFilePath(World& world);
  static std::string GetImgPath(World& world);
  static bool LevelExist(World& world, std::string_view name);
  // Removes the level file and the thumbnail; files already missing are fine.
  static void DeleteLevel(World& world, std::string_view levelName);

  // The paths of a level's two files inside the data folder (the name is not checked).
  static std::string LevelFile(std::string_view name);
  static std::string ImageFile(std::string_view name);
};

}  // namespace jelly
