#pragma once

namespace jelly {

class World;

// A teleport as a change of view sees it: which teleports touch on the screen depends on the
// camera, so their passages and guide markers are recomputed after every change of view
// (implemented by the teleport component).
class TeleportGuides {
 public:
  virtual ~TeleportGuides() = default;
  virtual void UpdateGuides() = 0;

  // Every active teleport of the stage recomputes its guides for the current view.
  static void UpdateAll(World& world);
};

}  // namespace jelly
