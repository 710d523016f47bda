#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace jelly {

// The level buttons of the older per-world screens, from the per-world store: one group of
// buttons per world, the group named by the world's scene-name prefix.
class LevelTracker final : public Component {
 public:
  static constexpr int numLevels = 24;

  std::vector<GameObject*> LevelsContainers;
  // For even positions, odd positions and the last level.
  std::array<std::string, 3> unlockedSprites{"frame_circle", "frame_circle", "frame_ring"};

  void Start() override;
};

}  // namespace jelly
