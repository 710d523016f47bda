#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace jelly {

// Per level: [completed, first challenge met, second challenge met].
using LevelStars = std::array<bool, 3>;

// The stored members of one campaign world, as the campaign file holds them.
struct WorldData {
  std::int32_t worldID = 0;
  std::int32_t lastLevel = 0;
  std::int32_t stars = 0;
  std::vector<LevelStars> unlockedStars;  // index = level number - 1
  std::int32_t levelsPerWorld = 24;

  bool operator==(const WorldData&) const = default;
};

}  // namespace jelly
