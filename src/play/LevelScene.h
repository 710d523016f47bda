#pragma once

#include <string_view>

namespace jelly {

class GameObject;

// The stage of a campaign level scene: the campaign's own level when the game ships it, else
// the demo level standing in for it, with its challenges judged and its progress recorded
// under the scene's name.
class LevelScene {
 public:
  static void Build(GameObject& root, std::string_view sceneName);
};

}  // namespace jelly
