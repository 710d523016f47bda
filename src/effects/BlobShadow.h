#pragma once

#include "engine/Component.h"

namespace jelly {

class MeshRenderer;
class Transform;

// The soft shadow under the jelly: a see-through disc on the block just below the piece that
// follows it as it slides. It lies flat on floors only: none over a ramp, whose slope a flat disc
// would cut, and none when no floor lies just below, as when the jelly falls off the stage.
class BlobShadow : public Component {
 public:
  BlobShadow(Transform* piece, MeshRenderer* disc) : piece_(piece), disc_(disc) {}

  // How far below the piece's foot (its position) a floor still takes the shadow.
  static constexpr float kReach = 0.9f;

  bool DrawingOnly() const override { return true; }
  bool UsesFrameHooks() const override { return false; }
  void OnWillRender() override;
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }

 private:
  Transform* piece_;
  MeshRenderer* disc_;
};

}  // namespace jelly
