#pragma once

#include <vector>

#include "engine/Component.h"

namespace jelly {

class ButtonFX;
class GameObject;
class InGamePauseLogros;
namespace ui {
class Text;
}  // namespace ui

// The options menu: its buttons pop in and out together, with the pause panel beside them in a
// level. A tap outside the menu closes it; in a level the back key opens and closes it. A
// level's arrows swipe, so there the keys and the gamepad reach the interface's buttons only
// while the menu is open.
class ShowButtons final : public Component {
 public:
  void Start() override;
  void Update(float dt) override;

  // Bound to the options button: opens a closed menu and closes an open one.
  void OptionsPanelAnimation();
  void Show();
  void Hide();
  // Every menu button shrinks to nothing at once.
  void InstaThreaten();

  bool enable = false;
  std::vector<ButtonFX*> menuButtons;
  ui::Text* textLevel = nullptr;
  InGamePauseLogros* pausePanel = nullptr;
  bool mainMenu = false;
  // Panels opened from the menu (the controls): they close with it.
  std::vector<GameObject*> subPanels;

 private:
  // Turns the keys' focus navigation of the level's interface on or off.
  void KeysReachMenu(bool reach);
};

}  // namespace jelly
