#pragma once

#include <string_view>

namespace jelly {

class GameObject;
class SceneRegistry;
class WorldsLevelsLoader;

// Builds the world-selection screens: a world's 24 levels on a path that scrolls sideways (laid by
// `LevelPath`), the star count, the ways to the world's hard or normal twin and to co-op, and the
// level panel.
class WorldSelectionScreen {
 public:
  static constexpr float kButtonSize = 136.0f;

  // The screen's level loader, which opens the panel.
  static WorldsLevelsLoader& Build(GameObject& root, int worldId);
  // Registers the six screens under their scene names, and the panel's preview.
  static void Register(SceneRegistry& registry);
  // The music of a world's screen.
  static std::string_view MusicOf(int worldId);
};

}  // namespace jelly
