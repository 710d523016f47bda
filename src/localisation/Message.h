#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "localisation/DisplayedText.h"

namespace jelly {

// A message panel: shows a given or translated text until closed by its button or by the
// Return (or keypad Enter) key.
class Message final : public Component {
 public:
  void Update(float dt) override;

  void ChangeMessage(std::string_view message);
  // Shows the panel with the translation of `code`.
  void ChangeMultiLanguageMessage(std::string_view code);
  void CloseButton();

  DisplayedText text;
};

}  // namespace jelly
