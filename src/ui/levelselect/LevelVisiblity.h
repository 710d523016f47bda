#pragma once

#include <string>

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Text;
}

// Shows one level button locked or unlocked with its earned stars, once, and goes. A level
// that the player has just opened by finishing the one before shows locked and plays its
// unlock animation.
class LevelVisiblity final : public Component {
 public:
  static constexpr int kLocked = 0;
  static constexpr int kUnlocked = 1;
  static constexpr const char* kVoid = "Void";
  static constexpr const char* kUnlock = "Unlock";
  static constexpr const char* kGems[3] = {"Gem01", "Gem02", "Gem03"};

  std::string activeGem = "star_gold";
  ui::Text* levelNumber = nullptr;

  void SetState(int state);
};

}  // namespace jelly
