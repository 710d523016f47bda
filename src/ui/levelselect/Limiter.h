#pragma once

#include <vector>

#include "engine/Component.h"

namespace jelly {

class Transform;

// The top of the older world map: the marker of the last world the per-world store has open.
class Limiter final : public Component {
 public:
  static constexpr const char* kNormalWorlds = "Menu_Worlds_Fix";
  static constexpr const char* kHardWorlds = "Menu_Worlds_Hard";

  std::vector<Transform*> lastLevelsList;
  int worldId = 0;

  void UpdateLimiter();
};

}  // namespace jelly
