#pragma once

#include <string>

#include "engine/Component.h"

namespace jelly {

class GameObject;
class TranslatedText;
namespace ui {
class Image;
}

// The settings over the main menu: music and sound on or off, fullscreen, the play statistics
// on or off, and the panel itself opened and closed. The language is the options menu's button
// beside them.
class SettingsScreen final : public Component {
 public:
  // Set in the scene.
  GameObject* panel = nullptr;
  ui::Image* musicIcon = nullptr;
  ui::Image* soundIcon = nullptr;
  ui::Image* fullscreenIcon = nullptr;
  TranslatedText* statisticsLabel = nullptr;

  void Start() override;
  // "open", "close", "music", "sound", "fullscreen", "statistics".
  void ClickButton(const std::string& button);

 private:
  void ShowStates();
};

}  // namespace jelly
