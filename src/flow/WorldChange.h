#pragma once

#include "engine/Component.h"

namespace jelly {

// The three world buttons of the main menu: the forest is always open; the ice opens once 24
// levels are behind the player, the desert once 48 are; a closed one says so in the pop-up.
class WorldChange final : public Component {
 public:
  static constexpr int kIceUnlock = 25;
  static constexpr int kDesertUnlock = 49;
  static constexpr float kPopUpSeconds = 3.0f;
  static constexpr float kPopUpFade = 0.6f;

  bool UsesFrameHooks() const override { return false; }

  void GoWorld1();
  void GoWordl2();
  void GoWorld3();

 private:
  void GoIfUnlocked(int unlockedAt, int worldId);
};

}  // namespace jelly
