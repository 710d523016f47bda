#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace jelly {

class GameObject;
class SceneRegistry;

// Registers every scene of the game by name: the splash, the base scene with the services,
// the menu screens, the six world selections, the campaign levels and the editor screens.
class GameScenes {
 public:
  // Builds the stage of a level scene under its root; the scene's name says which level.
  using LevelBuilder = std::function<void(GameObject& root, std::string_view sceneName)>;

  struct Options {
    // The screen the game manager opens once the services are up.
    std::string firstScene = "Menu";
    LevelBuilder buildLevel;
    // Adds the services the flow knows only by interface (advertisements) to the base scene.
    std::function<void(GameObject& base)> baseServices;
  };

  static void Register(SceneRegistry& registry, Options options);
  // Every campaign level scene name, world by world, level 1 to 24.
  static std::vector<std::string> LevelScenes();
};

}  // namespace jelly
