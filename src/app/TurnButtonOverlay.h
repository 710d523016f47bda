#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "core/LevelCamera.h"
#include "render/OverlayRect.h"

namespace jelly {

// The level camera's on-screen turn button, drawn simply until there is a real interface: a
// pale disc in the bottom-right corner with a double arrow. A drag that starts on it turns the
// view.
class TurnButtonOverlay {
 public:
  // Diameter and distance of its centre from the screen's right and bottom edges, in pixels.
  static constexpr float kSize = 110.0f;
  static constexpr float kInset = 80.0f;

  // Where the button sits on this screen, keeping whether it shows.
  static LevelCamera::ScreenButton Place(glm::ivec2 screen, const LevelCamera::ScreenButton& now);
  // Nothing while the button is hidden (during a turn).
  static std::vector<OverlayRect> Build(const LevelCamera::ScreenButton& button);
};

}  // namespace jelly
