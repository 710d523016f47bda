#pragma once

#include <string>

#include "engine/Component.h"

namespace jelly {

// The buttons of the level-complete screen: to the menu, on to the world's level selection,
// the level again. Whatever is pressed, the banner advertisement goes away.
class Menu_NextLvl final : public Component {
 public:
  bool UsesFrameHooks() const override { return false; }

  void ClickButton(const std::string& button);
};

}  // namespace jelly
