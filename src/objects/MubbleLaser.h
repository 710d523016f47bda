#pragma once

#include <string>

#include "core/LaserSwitch.h"
#include "engine/Component.h"

namespace jelly {

// The controller on top of a stack of lasers: a tap turns every laser of the unbroken stack
// beneath it by a quarter turn.
class MubbleLaser : public Component, public LaserSwitch {
 public:
  void RotateLaser() override;
  bool UsesFrameHooks() const override { return false; }
  // No key of its own: it turns the lasers, which write their angles.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }

 private:
  std::string audioFx = "AudioEvents/InteractFx";
};

}  // namespace jelly
