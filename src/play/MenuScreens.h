#pragma once

#include <vector>

#include "ui/UiScreenCatalogue.h"

namespace jelly {

class SceneRegistry;

// The layouts of the screens around the levels: the main menu with its panels and settings,
// the credits and the editor's screens. The behaviour lives in the
// components they wire up (src/flow).
class MenuScreens {
 public:
  // Registers them over the plain stand-ins of the scene flow.
  static void Register(SceneRegistry& registry);
  // Every one of them with each panel and question open in turn, for the checks of every screen.
  static std::vector<UiScreenCatalogue::Screen> Catalogue();
};

}  // namespace jelly
