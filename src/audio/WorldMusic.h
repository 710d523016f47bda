#pragma once

#include <string_view>

namespace jelly {

class LevelManager;

// Which loop a level plays: its world's, by the words "forest", "ice" and "desert" of its
// scene name, and the hard worlds' own loop in the hard scenes ("icehard_3").
class WorldMusic {
 public:
  // Gives the level controller its world clips for a scene of that name.
  static void SetLevelClips(LevelManager& level, std::string_view sceneName);
  // The loop of a stage's mood (0 forest, 1 ice, 2 desert), for a level played outside the
  // campaign; the forest's for anything else.
  static std::string_view OfMood(int mood);
};

}  // namespace jelly
