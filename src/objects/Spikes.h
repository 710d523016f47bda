#pragma once

#include "engine/Component.h"

namespace jelly {

// The plain spikes block: always deadly to a player piece on it; an ice cube landing on it
// gets stuck there for good.
class Spikes : public Component {
 public:
  // No key of its own: they stay as built.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  void Update(float dt) override;
};

}  // namespace jelly
