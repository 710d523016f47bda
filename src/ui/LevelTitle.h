#pragma once

#include <string>
#include <string_view>

namespace jelly {

class World;

// The title a level is shown with: the translated word for a level and its number ("Level 3",
// "Nivell 3").
class LevelTitle {
 public:
  static std::string Of(World& world, std::string_view sceneName);
};

}  // namespace jelly
