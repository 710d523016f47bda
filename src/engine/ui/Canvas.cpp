/*
 * Scales by the ratio of the short sides and divides the screen by that ratio to get the canvas's
 * size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace jelly::ui {

float Canvas::ScaleFactor(glm::ivec2 screen, glm::vec2 referenceResolution) {
  const float reference = std::min(referenceResolution.x, referenceResolution.y);
  const float shortSide = static_cast<float>(std::min(screen.x, screen.y));
  // A side of zero gives scale 1, so Size never divides by zero.
  if (reference <= 0.0f || shortSide <= 0.0f) {
    return 1.0f;
  }
  return shortSide / reference;
}

glm::vec2 Canvas::Size(glm::ivec2 screen) const {
  return glm::vec2(screen) / ScaleFactor(screen);
}

}  // namespace jelly::ui
