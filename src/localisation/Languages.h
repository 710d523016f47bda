#pragma once

namespace jelly {

// The languages the string tables come in; the value is the index into
// LanguageManager::availableLanguages.
enum class Languages { English = 0, Catala = 1, Espanol = 2, MAX = 3 };

}  // namespace jelly
