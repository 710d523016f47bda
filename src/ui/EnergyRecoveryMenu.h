#pragma once

#include "engine/Component.h"

namespace jelly {

// The energy recovery panel: until rewarded videos come, it tells when the next unit arrives.
class EnergyRecoveryMenu final : public Component {
 public:
  void OpenCanvas();
  void CloseCanvas();
};

}  // namespace jelly
