#pragma once

#include "engine/Component.h"

namespace jelly {

// Draws the gamepad's stage cursor: a ring in the focus colour around the block under it, sized
// to the block as the view shows it, breathing gently. Unseen while the cursor is put away. It
// sits on the level's interface over the whole screen, anchored at its bottom-left corner.
class StageCursorMarker final : public Component {
 public:
  // The ring's width in blocks, and its breath: how much it swells and how long one takes.
  static constexpr float kBlocksAcross = 1.7f;
  static constexpr float kBreath = 0.06f;
  static constexpr float kBreathPeriod = 1.4f;

  void LateUpdate(float dt) override;

 private:
  float clock_ = 0.0f;
};

}  // namespace jelly
