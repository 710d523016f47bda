/*
 * Joins the translated word for a level and the number taken from its scene name.
 */
#include "ui/LevelTitle.h"

#include "core/UtilsVorbel.h"
#include "localisation/LanguageManager.h"

namespace jelly {

std::string LevelTitle::Of(World& world, std::string_view sceneName) {
  const LanguageManager* language = LanguageManager::Find(world);
  std::string word = language != nullptr ? language->getString("INGAME_LEVEL") : std::string();
  // Covers a missing language manager and an empty translation alike.
  if (word.empty()) {
    word = "Level";
  }
  return word + " " + UtilsVorbel::GetLevelNumbre(sceneName);
}

}  // namespace jelly
