#include "localisation/FlagSelectLanguage.h"

#include "engine/World.h"
#include "localisation/LanguageManager.h"

namespace jelly {

void FlagSelectLanguage::OnClick() {
  LanguageManager* lang = LanguageManager::Find(world());
  if (lang == nullptr) {
    world().log().Error("No language manager for the flag " + Language);
    return;
  }
  lang->SelectLanguage(Language, lang->isLocal);
  lang->SaveLanguage(Language);
}

}  // namespace jelly
