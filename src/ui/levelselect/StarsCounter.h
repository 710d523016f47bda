#pragma once

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Text;
}

// The player's stars over the whole campaign, as "x" and the count.
class StarsCounter final : public Component {
 public:
  ui::Text* totalStarsText = nullptr;

  void Start() override;
};

}  // namespace jelly
