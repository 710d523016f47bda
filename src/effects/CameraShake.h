#pragma once

#include "core/CameraShaker.h"
#include "engine/Component.h"

namespace jelly {

// Jolts the view for a quarter of a second: small random tilts about the two level axes while
// the yaw stays where the level camera put it.
class CameraShake : public Component, public CameraShaker {
 public:
  // No key of its own: it shakes only the picture.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  static constexpr float kDuration = 0.25f;

  void Shake() override;
  void Update(float dt) override;

  bool shaking() const { return shake; }

 private:
  bool shake = false;
  float timeSineShake = 0.0f;
};

}  // namespace jelly
