#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/Image.h"

namespace jelly {

class World;

// The stored user levels as the editor's menus see them: save under a name, list, pictures.
class LevelDataManager {
 public:
  // Writes the level file of `sceneName` holding `levelData`, then the thumbnail through the
  // main camera. False, logged, when the name is refused or the level file cannot be written.
  static bool SaveScene(World& world, std::string_view sceneName, std::string_view levelData);
  // The names of the stored levels, in the order the folder lists them.
  static std::vector<std::string> GetExistingFiles(World& world);
  // The level's thumbnail, shown whole and centred; nullopt when it is missing (quietly) or
  // cannot be decoded (logged).
  static std::optional<Image> GetLevelImage(World& world, std::string_view levelName);
};

}  // namespace jelly
