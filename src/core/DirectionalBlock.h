#pragma once

#include <glm/glm.hpp>

namespace jelly {

// An arrow cube as the movement engine sees it (implemented by the directional cube).
class DirectionalBlock {
 public:
  virtual ~DirectionalBlock() = default;
  // The world direction a piece leaves the arrow's cell in.
  virtual glm::vec3 GetVectorDirection() const = 0;
};

}  // namespace jelly
