#pragma once

#include "engine/Component.h"

namespace jelly {

class ButtonFX;
class LevelCamera;

// The camera's turn button on the screen: it tells the level camera where it is drawn and pops
// in and out as the camera shows or hides it. Touches on it go on to the stage, where the
// camera takes them as the start of a turn.
class TurnButton final : public Component {
 public:
  void Start() override;
  void LateUpdate(float dt) override;

  LevelCamera* camera = nullptr;
  ButtonFX* fx = nullptr;

 private:
  bool shown_ = true;
};

}  // namespace jelly
