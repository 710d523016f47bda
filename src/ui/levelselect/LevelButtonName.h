#pragma once

#include <string_view>

namespace jelly {

class World;

// What a level button's object name says: its level scene name ("forestlevels_7"), whose first
// run of digits is the level number and whose prefix is the world.
class LevelButtonName {
 public:
  // The first run of digits; 0 when there is none.
  static int Number(std::string_view name);
  // The world id of the prefix; -1 when it names no world.
  static int WorldOf(std::string_view name);
  // The level number of the "LAST_LEVEL" setting; 0 without one.
  static int LastPlayed(World& world);
};

}  // namespace jelly
