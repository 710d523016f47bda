#pragma once

#include <vector>

#include "engine/Component.h"

namespace jelly {

class HorizontalScroll;
class LevelInfoCanvas;
namespace ui {
class Button;
}

// Opens the level panel for a pressed level button, and walks the buttons with the keyboard
// or a gamepad's pad: left and right move the focus (the list follows), Enter or Space opens.
class WorldsLevelsLoader final : public Component {
 public:
  LevelInfoCanvas* levelCanvas = nullptr;
  HorizontalScroll* scroll = nullptr;
  // The level buttons in order.
  std::vector<ui::Button*> levels;

  void Update(float dt) override;

  void LevelPressed(GameObject& level);
  // Moves the focus by `step` buttons among those that can be played.
  void MoveFocus(int step);
  int focused() const { return focused_; }

 private:
  int focused_ = -1;
};

}  // namespace jelly
