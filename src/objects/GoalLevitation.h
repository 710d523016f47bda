#pragma once

#include "engine/Component.h"

namespace jelly {

// The model inside a goal cube, floating and turning while the goal waits for its player.
class GoalLevitation : public Component {
 public:
  // No key of its own: the bobbing only shows.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  // Degrees per second about the model's own vertical axis.
  static constexpr float kTurnSpeed = 20.0f;
  // Height of the bob above and below the rest point.
  static constexpr float kBob = 0.1f;

  void Update(float dt) override;
};

}  // namespace jelly
