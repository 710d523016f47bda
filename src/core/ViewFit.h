#pragma once

#include <span>

#include <glm/glm.hpp>

namespace jelly {

class Camera;

// Where the blocks of a stage land on the screen through a camera: inside the safe margins and
// clear of the corners the in-level display takes, or not. The level tool holds every campaign
// level to it and the level camera frames the start view by it.
class ViewFit {
 public:
  // The share of each side kept clear at the screen's edges.
  static constexpr float kSafeMargin = 0.04f;
  // The top-left and top-right corners hold the level's display (time, moves, options), the
  // bottom-right one the turn button: boxes of this share of the screen's width and height.
  static constexpr glm::vec2 kHudCorner{0.22f, 0.12f};

  enum class Misfit { kNone, kOutsideMargins, kTopLeft, kTopRight, kTurnButton };

  // Where the unit block standing on `cell` (its bottom face's centre) lands on the screen the
  // camera draws into.
  static Misfit Check(const Camera& camera, const glm::vec3& cell);
  // The smallest orthographic size in [smallest, largest] at which every block fits (within a
  // hundredth); `largest` when none does. Leaves the camera at that size.
  static float FrameSize(Camera& camera, std::span<const glm::vec3> cells, float smallest,
                         float largest);
};

}  // namespace jelly
