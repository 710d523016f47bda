#pragma once

#include <vector>

namespace jelly {

class GameObject;
class LevelManager;
struct LevelChallenges;
namespace ui {
class Button;
class Image;
}  // namespace ui

// The interface of a level scene: the running display with the options menu and its pause
// panel, the intro, the tutorial hand where the stage data asks for it, and the level-complete
// screen with its energy display. The controller gets the in-level and level-complete canvases.
// The buttons that leave or restart the level are bound by the scene flow (LevelScreenHandlers).
class LevelScreens {
 public:
  static constexpr const char* kCanvas = "Canvas";
  static constexpr const char* kWinCanvas = "WinCanvas";
  static constexpr const char* kIntro = "StartPanel";

  struct Built {
    GameObject* hud = nullptr;
    GameObject* levelComplete = nullptr;
    // The options menu's object, its buttons named by their action ("reset", "list", "home",
    // "language", "exit") and the language button's flag.
    GameObject* optionsMenu = nullptr;
    std::vector<ui::Button*> optionButtons;
    ui::Image* languageFlag = nullptr;
    // The level-complete screen's buttons, named by their action ("worlds", "repeat",
    // "nextlevel").
    std::vector<ui::Button*> completeButtons;
  };

  // `level` and `stage` may be null (a screen shown on its own); `stage` gives the tips and the
  // tutorial hand. A level played on its own (a level text from the command line) opens at
  // once, without the intro.
  static Built Build(GameObject& root, LevelManager* level, const LevelChallenges* stage,
                     bool intro = true);
};

}  // namespace jelly
