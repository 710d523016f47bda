#pragma once

#include <glm/glm.hpp>

namespace jelly {

// A flat rectangle over the drawn frame, in screen pixels (origin bottom-left, y up).
struct OverlayRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec4 color{1.0f};
};

}  // namespace jelly
