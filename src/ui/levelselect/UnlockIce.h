#pragma once

#include <string>

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Button;
}

// The world-unlock window of the older per-world screens, on an object named with its world's
// short name after a '_' ("Unlock_ice"): it opens once the world before holds 30 stars.
class UnlockIce final : public Component {
 public:
  static constexpr int kStarsNeeded = 30;

  ui::Button* button = nullptr;
  GameObject* window = nullptr;
  ui::Button* firstButton = nullptr;
  std::string unlock = "frame_circle";
  std::string actualWorld;

  void Start() override;
  // The window's button.
  void Unlock();
};

}  // namespace jelly
