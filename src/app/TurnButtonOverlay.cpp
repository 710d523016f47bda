/*
 * Works out the turn button as plain coloured rectangles. Place fixes its centre and size for a
 * screen, and Build turns that into a disc of stacked slices followed by the arrow. Neither keeps
 * any state, and the shapes in Build scale with half the button's width.
 */
#include "app/TurnButtonOverlay.h"

#include <cmath>

namespace jelly {

namespace {

constexpr glm::vec4 kDisc{1.0f, 1.0f, 1.0f, 0.55f};
constexpr glm::vec4 kArrow{0.15f, 0.2f, 0.35f, 0.9f};
// Horizontal slices the disc is drawn with.
constexpr int kSlices = 24;
// Steps of each arrowhead, from its base to its tip.
constexpr int kHeadSteps = 6;

}  // namespace

// y counts up from the bottom edge: a 1920 by 1080 screen puts the centre at (1840, 80).
LevelCamera::ScreenButton TurnButtonOverlay::Place(glm::ivec2 screen,
                                                   const LevelCamera::ScreenButton& now) {
  return {{static_cast<float>(screen.x) - kInset, kInset}, {kSize, kSize}, now.visible};
}

std::vector<OverlayRect> TurnButtonOverlay::Build(const LevelCamera::ScreenButton& button) {
  std::vector<OverlayRect> rects;
  if (!button.visible) {
    return rects;
  }
  const glm::vec2 c = button.position;
  const float r = button.size.x * 0.5f;
  const float slice = 2.0f * r / kSlices;
  for (int i = 0; i < kSlices; ++i) {
    // Taken at the slice's middle, so y stays inside the radius and the root is real: with r = 55
    // it runs from about -52.7 to 52.7.
    const float y = -r + (static_cast<float>(i) + 0.5f) * slice;
    const float half = std::sqrt(r * r - y * y);
    rects.push_back(
        {{c.x - half, c.y + y - slice * 0.5f}, {c.x + half, c.y + y + slice * 0.5f}, kDisc});
  }
  // A bar with a head at each end: the view turns either way.
  const float bar = r * 0.08f;
  const float reach = r * 0.62f;
  const float head = r * 0.3f;
  rects.push_back({{c.x - reach + head, c.y - bar}, {c.x + reach - head, c.y + bar}, kArrow});
  const float step = head / kHeadSteps;
  for (int k = 0; k < kHeadSteps; ++k) {
    // Columns get shorter towards the tip: with head = 16.5 the half heights go from 16.5 down to
    // 2.75.
    const float halfHeight = head * (1.0f - static_cast<float>(k) / kHeadSteps);
    const float from = reach - head + step * static_cast<float>(k);
    for (const float side : {-1.0f, 1.0f}) {
      const float x0 = c.x + side * from;
      const float x1 = c.x + side * (from + step);
      // On the left side x1 is smaller than x0, so min and max put the corners in order.
      rects.push_back(
          {{std::min(x0, x1), c.y - halfHeight}, {std::max(x0, x1), c.y + halfHeight}, kArrow});
    }
  }
  return rects;
}

}  // namespace jelly
