#pragma once

#include <string>

#include "engine/Component.h"

namespace jelly {

class SceneControl;

// The buttons of the level-complete screen: to the menu, on to the world's level selection,
// the level again. Whatever is pressed, the banner advertisement goes away.
class Menu_NextLvl final : public Component {
 public:
  bool UsesFrameHooks() const override { return false; }

  // The last level of a world: its "nextlevel" leads to the world's selection instead.
  static constexpr int kLastLevel = 24;

  // Besides the names above, "nextlevel" loads the world's next level, remembered as the last
  // level played.
  void ClickButton(const std::string& button);

 private:
  void LoadNextLevel(SceneControl& scenes);
};

}  // namespace jelly
