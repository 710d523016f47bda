#pragma once

#include "engine/Component.h"

namespace jelly {

// The plain spikes block: always deadly to a player piece on it; an ice cube landing on it
// gets stuck there for good.
class Spikes : public Component {
 public:
  void Update(float dt) override;
};

}  // namespace jelly
