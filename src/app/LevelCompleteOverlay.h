#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "render/OverlayRect.h"

namespace jelly {

// What the screen shows over a finished level until the end screen exists: the stage dimmed, a
// banner across the middle saying the level is complete, and how to play it again.
class LevelCompleteOverlay {
 public:
  static constexpr const char* kTitle = "LEVEL COMPLETE";
  static constexpr const char* kHint = "PRESS R OR CLICK TO PLAY AGAIN";

  static std::vector<OverlayRect> Build(glm::ivec2 screen);
};

}  // namespace jelly
