#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/Image.h"

namespace jelly {

class GameObject;
class World;

// The stored user levels as the editor's menus see them: save under a name, list, pictures.
// And the level text: the whole stage as text, and the stage built again from a text.
class LevelDataManager {
 public:
  static constexpr char ELEMENT = '$';  // between records
  static constexpr char NAME = '%';     // between a record's template path and its fields
  // The editor's world limits keep a stage to an 11 x 11 plan a few cells high, a few thousand
  // records; a longer text is no stage of ours and is refused before anything is built.
  static constexpr std::size_t kMaxRecords = 10000;

  // What building a stage from a level text did. On an error the objects created up to the
  // failing record stay, and neither the fix-up nor the play pass has run.
  struct BuildResult {
    std::optional<std::string> error;
    std::size_t created = 0;
    bool ok() const { return !error; }
  };

  // The stage's root "LevelObjects" with the named containers under it, each made unless an
  // object of that name is already there. Returns the root.
  static GameObject& CreateContainers(World& world);
  // The records of every level record on an active object, in the order the scene lists them,
  // joined by '$'. Snaps each written object onto the grid.
  static std::string GetLevelData(World& world);
  // Builds the stage: every record from its template through SetInfo, then Fix on each, then
  // with `play` FixPlay on each. The first failure stops the build and is logged and returned.
  // A leading byte-order mark and blanks or line ends around the records are passed over.
  static BuildResult LoadDataLevel(World& world, std::string_view levelData, bool play);
  // Builds the stored level `name` for the editor; a missing level builds nothing.
  static BuildResult LoadLevel(World& world, std::string_view name);

  // Writes the level file of `sceneName` holding `levelData`, then the thumbnail through the
  // main camera. False, logged, when the name is refused or the level file cannot be written.
  static bool SaveScene(World& world, std::string_view sceneName, std::string_view levelData);
  // The same for the stage as it stands (GetLevelData).
  static bool SaveScene(World& world, std::string_view sceneName);
  // The names of the stored levels, in the order the folder lists them.
  static std::vector<std::string> GetExistingFiles(World& world);
  // The level's thumbnail, shown whole and centred; nullopt when it is missing (quietly) or
  // cannot be decoded (logged).
  static std::optional<Image> GetLevelImage(World& world, std::string_view levelName);
};

}  // namespace jelly
