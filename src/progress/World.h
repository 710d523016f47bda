#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jelly::progress {

// One campaign world: how far it is unlocked and the stars of each of its levels.
class World {
 public:
  static constexpr int kLevels = 24;
  // [level completed, first challenge met, second challenge met]
  using LevelStars = std::array<bool, 3>;

  World();
  World(std::int32_t worldID, std::int32_t lastLevel, std::int32_t stars);
  World(std::int32_t worldID, std::int32_t lastLevel, std::int32_t stars,
        std::vector<LevelStars> starsList);

  void InitializeWorldStars();
  // The completion star of the last level is set.
  bool CompletedWorld() const;
  int GetUnlockedStarsTotal() const;
  void ResetWorld();

  // The per-world progress text: {"worldID":1,"lastLevel":1,"stars":0}. The stars of the levels
  // are not part of it.
  std::string ToJson() const;
  // Members that are present are taken; the level stars start fresh. Nullopt when the text is
  // not a JSON object or a member is not a 32-bit integer.
  static std::optional<World> FromJson(std::string_view text);

  std::int32_t worldID = 0;
  // Highest unlocked level number, 1 to 24; 0 while the world is locked.
  std::int32_t lastLevel = 0;
  // Only the per-world store uses it.
  std::int32_t stars = 0;
  // Index = level number - 1.
  std::vector<LevelStars> unlockedStars;
  std::int32_t levelsPerWorld = kLevels;
};

}  // namespace jelly::progress
