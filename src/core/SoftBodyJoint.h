#pragma once

#include <glm/glm.hpp>

namespace jelly {

// A joint of the player's soft body, jolted by swipes and squashed by taps.
class SoftBodyJoint {
 public:
  virtual ~SoftBodyJoint() = default;
  virtual void FirstImpulse(const glm::vec3& dir) = 0;
  virtual void AddSmash() = 0;
};

}  // namespace jelly
