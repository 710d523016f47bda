#pragma once

#include <string>

#include "engine/Component.h"

namespace jelly {

// A language button (a flag). Its button widget calls OnClick.
class FlagSelectLanguage final : public Component {
 public:
  // Loads `Language` (nothing if it is current), then stores it as the "Language" setting.
  void OnClick();

  // The language name: "English", "Catala" or "Espanol".
  std::string Language;
};

}  // namespace jelly
