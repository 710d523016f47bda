/*
 * Finds a two-letter language code by taking the first locale variable that is not empty and
 * cutting its value down to the language part.
 */
#include "platform/SystemDeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace jelly {

std::string SystemDeviceInfo::language() const {
  return LanguageFrom([](const char* name) { return std::getenv(name); });
}

std::string SystemDeviceInfo::LanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const auto code = locale.substr(0, locale.find_first_of("_.@"));
  // "C" and three-letter codes fail the length test and give an empty text.
  const bool isCode = code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) {
                        return std::isalpha(static_cast<unsigned char>(c));
                      });
  if (!isCode) {
    return {};
  }
  std::string lower(code);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return lower;
}

std::string SystemDeviceInfo::LanguageFrom(const Environment& environment) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    // The first non-empty variable decides, even without a usable language: LC_ALL=C hides
    // LANG=es_ES.
    if (value != nullptr && *value != '\0') {
      return LanguageOfLocale(value);
    }
  }
  return {};
}

}  // namespace jelly
