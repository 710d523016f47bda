#pragma once

#include <string>

#include "engine/Component.h"
#include "localisation/DisplayedText.h"

namespace jelly {

// A text placed in a scene that shows the translation of its key, refreshed whenever a table
// has just been loaded. `text` starts as the authored text, which stays while no table is
// loaded; the interface text widget listens to it.
class TranslatedText final : public Component {
 public:
  void OnEnable() override;
  void Update(float dt) override;

  void UpdateText();

  // The key.
  std::string param;
  DisplayedText text;
};

}  // namespace jelly
