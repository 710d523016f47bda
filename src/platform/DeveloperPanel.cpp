/*
 * Finds a place for the panel by trying a grid of positions from the bottom left corner and
 * keeping the one with the least overlap.
 */
#include "platform/DeveloperPanel.h"

#include <algorithm>
#include <limits>

namespace jelly {

namespace {

// Fine enough to find the gaps between buttons, few enough places to try every frame.
constexpr float kPlaceStep = 16.0f;

float Covered(const DeveloperPanel::Area& a, const DeveloperPanel::Area& b) {
  // Without the clamp, areas apart on both axes would multiply two negative extents into a
  // positive overlap.
  const glm::vec2 overlap = glm::max(glm::min(a.max, b.max) - glm::max(a.min, b.min), 0.0f);
  return overlap.x * overlap.y;
}

}  // namespace

glm::vec2 DeveloperPanel::Place(glm::vec2 size, glm::vec2 screen, float margin) const {
  const glm::vec2 first(margin, screen.y - margin - size.y);
  // A panel too wide for the screen still gets one column to try, at the left margin.
  const glm::vec2 last = glm::max(screen - margin - size, first);
  glm::vec2 best = first;
  float bestCovered = std::numeric_limits<float>::max();
  float bestDistance = 0.0f;
  for (float y = first.y; y >= margin - kPlaceStep * 0.5f; y -= kPlaceStep) {
    for (float x = first.x; x <= last.x + kPlaceStep * 0.5f; x += kPlaceStep) {
      // The last step may overshoot by up to half a step, so it is pulled back to the margin.
      const glm::vec2 at(std::min(x, last.x), std::max(y, margin));
      float covered = 0.0f;
      for (const Area& area : keepClear) {
        covered += Covered({at, at + size}, area);
      }
      const float distance = glm::length(at - first);
      if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
        best = at;
        bestCovered = covered;
        bestDistance = distance;
      }
    }
  }
  return best;
}

}  // namespace jelly
