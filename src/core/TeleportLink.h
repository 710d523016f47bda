#pragma once

#include <glm/glm.hpp>

namespace jelly {

// A teleport as the movement engine sees it (implemented by the teleport component).
class TeleportLink {
 public:
  virtual ~TeleportLink() = default;
  // The piece-level cell on top of the teleport linked in grid direction dir
  // (UtilsVorbel::Direction), or zero when there is no passage that way.
  virtual glm::vec3 GetNeightbourPos(int dir) const = 0;
};

}  // namespace jelly
