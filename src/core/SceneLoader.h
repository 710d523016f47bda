#pragma once

#include <string>
#include <string_view>

namespace jelly {

// Leaves the level for another screen.
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  // Loads the scene behind a black fade, added to the loaded scenes.
  virtual void LoadScene(std::string_view name, float fadeSeconds) = 0;
  // The level-selection scene of the last world played.
  virtual std::string GetWorldSceneName() const = 0;
};

}  // namespace jelly
