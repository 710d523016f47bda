#pragma once

#include <functional>
#include <string>
#include <vector>

namespace jelly {

class GameObject;
class World;

// Every interface screen of the game, built on its own, so that checks can build them all in
// every language and screen shape (the text fit and contrast test). A new screen adds its
// builder to the list in UiScreenCatalogue.cpp. A builder runs once the language is loaded and
// may show its panels as a player would see them; `shown`, when there is one, runs after the
// first frame, when the screen's behaviours have started, to open what a player would open.
class UiScreenCatalogue {
 public:
  struct Screen {
    std::string name;
    std::function<void(GameObject& root)> build;
    std::function<void(GameObject& root)> shown = {};
  };

  static const std::vector<Screen>& Screens();
  // No energy left, the next unit minutes away: what the energy displays show when empty.
  static void EmptyEnergy(World& world);
};

}  // namespace jelly
