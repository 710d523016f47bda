#pragma once

#include <glm/glm.hpp>

namespace jelly {

// An elevator or a stone door as the movement engine sees it. A block tagged "MobileCube" or
// "StoneDoor" without this interface counts as standing still.
class MovingCarrier {
 public:
  virtual ~MovingCarrier() = default;
  virtual bool OnMove() const = 0;
  // Where the carrier is heading now.
  virtual glm::vec3 Destination() const = 0;
};

}  // namespace jelly
