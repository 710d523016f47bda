#pragma once

namespace jelly {

class SceneRegistry;

// The layouts of the screens around the levels: the main menu with its panels and settings,
// the credits and the editor's screens. The behaviour lives in the
// components they wire up (src/flow).
class MenuScreens {
 public:
  // Registers them over the plain stand-ins of the scene flow.
  static void Register(SceneRegistry& registry);
};

}  // namespace jelly
