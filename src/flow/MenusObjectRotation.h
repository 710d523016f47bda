#pragma once

#include "engine/Component.h"

namespace jelly {

// Turns its object slowly about its own vertical axis: the stage behind the main menu.
class MenusObjectRotation final : public Component {
 public:
  static constexpr float kDegreesPerSecond = 30.0f;

  void Update(float dt) override;
};

}  // namespace jelly
