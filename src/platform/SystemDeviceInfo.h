#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/DeviceInfo.h"

namespace jelly {

// The device as the operating system describes it; on Linux the language comes from the locale
// variables, LC_ALL first, then LC_MESSAGES, then LANG.
class SystemDeviceInfo final : public DeviceInfo {
 public:
  // Reads an environment variable; nullptr when unset.
  using Environment = std::function<const char*(const char* name)>;

  std::string language() const override;

  // The language code of a locale name: "es_ES.UTF-8" → "es"; "C", "POSIX" and "" → "".
  static std::string LanguageOfLocale(std::string_view locale);
  // The language the first set locale variable of `environment` names.
  static std::string LanguageFrom(const Environment& environment);
};

}  // namespace jelly
