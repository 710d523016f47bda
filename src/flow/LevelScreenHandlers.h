#pragma once

#include "ui/LevelScreens.h"

namespace jelly {

// Binds a level's screens to the scene flow: the options menu's buttons to OptionsMenu and the
// level-complete buttons to Menu_NextLvl.
class LevelScreenHandlers {
 public:
  static void Bind(const LevelScreens::Built& screens);
};

}  // namespace jelly
