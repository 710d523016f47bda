/*
 * Maps option button names to level, scene and language actions. The language part turns on
 * actualLanguage: Start sets it from the current language, ChangeLanguage steps and applies it,
 * and ShowFlag draws the picture at that index.
 */
#include "flow/OptionsMenu.h"

#include <algorithm>

#include "core/LevelManager.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "flow/MenusManager.h"
#include "flow/SceneControl.h"
#include "flow/WorldScenes.h"
#include "localisation/LanguageManager.h"

namespace jelly {

void OptionsMenu::Start() {
  const LanguageManager* languages = LanguageManager::Find(world());
  // Without a manager English is assumed, and a name the table does not hold falls back to index
  // 0.
  const std::string current = languages != nullptr ? languages->CurrentLanguage : "English";
  const auto& names = LanguageManager::availableLanguages;
  const auto found = std::find(names.begin(), names.end(), current);
  actualLanguage = found != names.end() ? static_cast<int>(found - names.begin()) : 0;
  ShowFlag();
}

void OptionsMenu::OptionsButtons(const std::string& type) {
  // Null where no level is running: "home", "reset" and "list" then do nothing, while "menu",
  // "exit" and "language" still work.
  LevelManager* level = world().FindObjectOfType<LevelManager>();
  if (type == "home" && level != nullptr) {
    level->QuitLevel();
  } else if (type == "menu") {
    SceneControl::Instance(world()).LoadAsyncAdditiveWithFade(WorldScenes::kMenu,
                                                              SceneControl::kFadeDuration);
  } else if (type == "reset" && level != nullptr) {
    level->RepeatLevel();
  } else if (type == "list" && level != nullptr) {
    level->BackLevelSelector();
  } else if (type == "exit") {
    MenusManager::QuitApplication(world());
  } else if (type == "language") {
    ChangeLanguage();
  }
}

void OptionsMenu::ChangeLanguage() {
  // Wraps round at the end: with three languages the index goes 0, 1, 2, 0. It advances, and the
  // flag with it, even when no manager is found.
  actualLanguage = (actualLanguage + 1) % LanguageManager::numAvailableLanguages;
  if (LanguageManager* languages = LanguageManager::Find(world())) {
    const std::string_view name =
        LanguageManager::availableLanguages[static_cast<std::size_t>(actualLanguage)];
    // Saving takes the index and selecting takes the name; isLocal is handed back as it stands.
    languages->SaveLanguage(actualLanguage);
    languages->SelectLanguage(name, languages->isLocal);
  }
  ShowFlag();
}

void OptionsMenu::ShowFlag() {
  // A picture list shorter than the language table leaves the former flag in place.
  if (buttonImage != nullptr && actualLanguage < static_cast<int>(languageImages.size())) {
    buttonImage->SetSprite(languageImages[static_cast<std::size_t>(actualLanguage)],
                           ui::UiSystem::Of(world()).atlas());
  }
}

}  // namespace jelly
