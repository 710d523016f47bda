#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

// The editor part of a ramp: keeps the shapes of the ground cubes around and below it up to
// date, since a ramp leaning on a cube covers that side of it.
class RampEditorMesh : public Component {
 public:
  enum Direction { RIGHT = 0, LEFT = 1, FORWARD = 2, BACK = 3, MAX = 4 };

  static glm::vec3 GetDirection(Direction dir);

  // The ground cubes beside and below the ramp recompute their shapes.
  void UpdateNeightbours();
  // Takes the ramp off the stage: collider off, neighbours updated, then removed unless the
  // undo stack keeps it (backup).
  void DestroyRamp(bool backup);

  void AppearEO() override { UpdateNeightbours(); }
  void DisappearEO() override { DestroyRamp(false); }
};

}  // namespace jelly
