#include "localisation/TranslatedText.h"

#include "localisation/LanguageManager.h"

namespace jelly {

void TranslatedText::OnEnable() {
  // Translates itself even when it appears after the refresh flag went down.
  if (const LanguageManager* lang = LanguageManager::Find(world()); lang && lang->langReader) {
    UpdateText();
  }
}

void TranslatedText::Update(float /*dt*/) {
  if (const LanguageManager* lang = LanguageManager::Find(world());
      lang && lang->langReader && lang->langReader->update) {
    UpdateText();
  }
}

void TranslatedText::UpdateText() {
  // A text given no key yet (the shared pop-up before its first message) keeps what it shows.
  if (param.empty()) {
    return;
  }
  if (const LanguageManager* lang = LanguageManager::Find(world())) {
    text.Set(lang->getString(param));
  }
}

}  // namespace jelly
