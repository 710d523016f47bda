#pragma once

#include "engine/Component.h"

namespace jelly {

// Keeps the main camera's background on the world's sky (cameras are made after the stage is
// built, and the level camera may be rebuilt).
class WorldBackground : public Component {
 public:
  // No key of its own: it only shows.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  void Start() override { Refresh(); }
  void LateUpdate(float) override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace jelly
