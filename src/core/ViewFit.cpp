/*
 * Check projects a block's corners to a screen rectangle and tests it against the margins, then
 * the display corners. FrameSize repeats that test over all cells while bisecting the camera's
 * orthographic size.
 */
#include "core/ViewFit.h"

#include <algorithm>
#include <limits>

#include "engine/Camera.h"

namespace jelly {

namespace {

struct Box {
  // Starts inside out, so the first corner merged in sets both min and max.
  glm::vec2 min{std::numeric_limits<float>::max()};
  glm::vec2 max{std::numeric_limits<float>::lowest()};
  bool Overlaps(const Box& other) const {
    // Strict comparisons: boxes that only share an edge do not overlap.
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

bool AllFit(const Camera& camera, std::span<const glm::vec3> cells) {
  return std::all_of(cells.begin(), cells.end(), [&camera](const glm::vec3& cell) {
    return ViewFit::Check(camera, cell) == ViewFit::Misfit::kNone;
  });
}

}  // namespace

ViewFit::Misfit ViewFit::Check(const Camera& camera, const glm::vec3& cell) {
  const glm::vec2 size(camera.pixelSize());
  const Box safe{size * kSafeMargin, size * (1.0f - kSafeMargin)};
  const glm::vec2 hud = size * kHudCorner;
  Box block;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of the index choose the x, y and z side; corner 5 is +0.5, 0, +0.5.
    const glm::vec3 p = cell + glm::vec3(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 1.0f : 0.0f,
                                         corner & 4 ? 0.5f : -0.5f);
    const glm::vec2 s(camera.WorldToScreenPoint(p));
    block.min = glm::min(block.min, s);
    block.max = glm::max(block.max, s);
  }
  // Tested first, so a block that is both past a margin and in a corner reports the margin. On a
  // 1000 by 500 screen the limits are 40 to 960 and 20 to 480.
  if (block.min.x < safe.min.x || block.min.y < safe.min.y || block.max.x > safe.max.x ||
      block.max.y > safe.max.y) {
    return Misfit::kOutsideMargins;
  }
  if (block.Overlaps({{0.0f, size.y - hud.y}, {hud.x, size.y}})) {
    return Misfit::kTopLeft;
  }
  if (block.Overlaps({{size.x - hud.x, size.y - hud.y}, size})) {
    return Misfit::kTopRight;
  }
  if (block.Overlaps({{size.x - hud.x, 0.0f}, {size.x, hud.y}})) {
    return Misfit::kTurnButton;
  }
  return Misfit::kNone;
}

float ViewFit::FrameSize(Camera& camera, std::span<const glm::vec3> cells, float smallest,
                         float largest) {
  // A larger size only draws every block nearer the middle of the screen, away from the edges
  // and the corners, so the blocks fit at every size above the smallest that fits.
  constexpr float kPrecision = 0.01f;
  camera.SetOrthographicSize(smallest);
  if (!AllFit(camera, cells)) {
    float low = smallest;
    float high = largest;
    // low never fits, and high either fits or is still largest. From 5 to 10 this takes nine
    // halvings.
    while (high - low > kPrecision) {
      const float mid = 0.5f * (low + high);
      camera.SetOrthographicSize(mid);
      (AllFit(camera, cells) ? high : low) = mid;
    }
    // The last size tried may have been one that does not fit, so the camera is set again.
    camera.SetOrthographicSize(high);
  }
  return camera.orthographicSize();
}

}  // namespace jelly
