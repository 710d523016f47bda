#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Image;
}

// The options of a level and the settings screen: home, the menu, restarting, the level list,
// quitting, and the language button, which steps through the languages and shows the flag of
// the one chosen.
class OptionsMenu final : public Component {
 public:
  // Set in the scene: one flag picture per language, in the language table's order, and the
  // language button's picture.
  std::vector<std::string> languageImages;
  ui::Image* buttonImage = nullptr;
  int actualLanguage = 0;

  void Start() override;
  void OptionsButtons(const std::string& type);
  void ChangeLanguage();

 private:
  void ShowFlag();
};

}  // namespace jelly
