/*
 * Attaches OptionsMenu and Menu_NextLvl to the screens that were built and routes button presses
 * to them by button name. A screen that is null is skipped together with its buttons.
 */
#include "flow/LevelScreenHandlers.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/Menu_NextLvl.h"
#include "flow/OptionsMenu.h"
#include "localisation/LanguageManager.h"
#include "ui/LocalisedWidgets.h"

namespace jelly {

void LevelScreenHandlers::Bind(const LevelScreens::Built& screens) {
  if (screens.optionsMenu != nullptr) {
    OptionsMenu& options = screens.optionsMenu->AddComponent<OptionsMenu>();
    options.buttonImage = screens.languageFlag;
    for (const std::string_view language : LanguageManager::availableLanguages) {
      // Pushed in the order of availableLanguages, because OptionsMenu picks a picture with its
      // index into that table.
      options.languageImages.push_back(LocalisedWidgets::FlagSprite(std::string(language)));
    }
    for (ui::Button* button : screens.optionButtons) {
      // The listener keeps a reference to the component, so the component has to outlive the
      // listener.
      button->AddListener([&options](const std::string& name) { options.OptionsButtons(name); });
    }
  }
  if (screens.levelComplete != nullptr) {
    Menu_NextLvl& menu = screens.levelComplete->AddComponent<Menu_NextLvl>();
    for (ui::Button* button : screens.completeButtons) {
      button->AddListener([&menu](const std::string& name) { menu.ClickButton(name); });
    }
  }
}

}  // namespace jelly
