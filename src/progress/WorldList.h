#pragma once

namespace jelly::progress {

// The campaign's worlds; the value is the world's index in the campaign's list.
enum class WorldList {
  FOREST = 0,
  ICE = 1,
  DESERT = 2,
  FOREST_HARD = 3,
  ICE_HARD = 4,
  DESERT_HARD = 5,
};

}  // namespace jelly::progress
