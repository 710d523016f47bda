#include "localisation/TranslatedDropdownOption.h"

#include "localisation/LanguageManager.h"

namespace jelly {

void TranslatedDropdownOption::Start() {
  if (const LanguageManager* lang = LanguageManager::Find(world()); lang && lang->langReader) {
    UpdateDropDown();
  }
}

void TranslatedDropdownOption::Update(float /*dt*/) {
  const LanguageManager* lang = LanguageManager::Find(world());
  const bool refreshing = lang && lang->langReader && lang->langReader->update;
  if (refreshing && !updated) {
    UpdateDropDown();
  }
  // Lowered again at once, so the options are rebuilt on every frame the flag is up.
  if (updated && refreshing) {
    updated = false;
  }
}

void TranslatedDropdownOption::UpdateDropDown() {
  const LanguageManager* lang = LanguageManager::Find(world());
  if (lang == nullptr) {
    return;
  }
  TranslatedKeys.clear();
  for (const std::string& key : OptionsKeys) {
    TranslatedKeys.push_back(lang->getString(key));
  }
  if (listener_) {
    listener_(TranslatedKeys);
  }
  updated = true;
}

}  // namespace jelly
