#pragma once

#include <string>

namespace jelly {

class World;

// Which level-selection screen leads on from where the player was: the world of the last level
// started (the "LAST_LEVEL" setting) and the hard and normal twins of each world.
class CurrentWorldInterface {
 public:
  // The selection of the last world played, or the forest's on a fresh install.
  static std::string GetWorldSceneName(World& world);
  static std::string GetLastWorldPlayed(World& world);
  // By the world id of a normal world (0 forest, 1 ice, 2 desert).
  static std::string GetWorldHardName(int currentID);
  // By the world id of a hard world (3 forest hard, 4 ice hard, 5 desert hard).
  static std::string GetWorldBack(int currentID);
  // The selection scene of a level scene's prefix ("icehard" gives "WorldSelectionIceHard");
  // "mainmenu_credits" for any other.
  static std::string SelectionOfPrefix(std::string_view prefix);
};

}  // namespace jelly
