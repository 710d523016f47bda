#pragma once

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Button;
}

// Opens the way to the hard twin once the world's last level can be played.
class UnlockHardLevels final : public Component {
 public:
  ui::Button* lastlevelButton = nullptr;
  ui::Button* button = nullptr;
  GameObject* picture = nullptr;

  void Update(float dt) override;
};

}  // namespace jelly
