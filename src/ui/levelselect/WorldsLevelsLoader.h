#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace jelly {

class HorizontalScroll;
class LevelInfoCanvas;
namespace ui {
class Button;
}

// Opens the level panel for a pressed level button, and keeps the level that keyboard or
// gamepad focus is on in view (the interface moves the focus and presses with Enter). The back
// key (Escape, a gamepad's B) closes an open panel, and otherwise leaves the screen.
class WorldsLevelsLoader final : public Component {
 public:
  LevelInfoCanvas* levelCanvas = nullptr;
  HorizontalScroll* scroll = nullptr;
  // The level buttons in order.
  std::vector<ui::Button*> levels;
  // The screen's way back.
  std::function<void()> back;

  void Update(float dt) override;

  void LevelPressed(GameObject& level);

 private:
  const ui::Button* followed_ = nullptr;
};

}  // namespace jelly
