#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace jelly {

class World;

// The stored user levels as the editor's menus see them: save under a name, list, pictures.
class LevelDataManager {
 public:
  // Writes the level file of `sceneName` holding `levelData`, then its thumbnail. False,
  // logged, when the name is refused or the level file cannot be written.
  static bool SaveScene(World& world, std::string_view sceneName, std::string_view levelData);
  // The names of the stored levels, in the order the folder lists them.
  static std::vector<std::string> GetExistingFiles(World& world);
};

}  // namespace jelly
