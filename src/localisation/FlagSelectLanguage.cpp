/*
 * Turns a click on a flag into a language change through the world's language manager.
 */
#include "localisation/FlagSelectLanguage.h"

#include "engine/Log.h"
#include "localisation/LanguageManager.h"

namespace jelly {

void FlagSelectLanguage::OnClick() {
  LanguageManager* lang = LanguageManager::Find(world());
  if (lang == nullptr) {
    log().Error("No language manager for the flag " + Language);
    return;
  }
  lang->SelectLanguage(Language, lang->isLocal);
  // Stored whether or not a table was loaded, as SelectLanguage reports nothing back.
  lang->SaveLanguage(Language);
}

}  // namespace jelly
