#pragma once

#include <glm/glm.hpp>

namespace jelly {

// The burst of fragments spawned when a piece dies; it throws them along dir with force.
class SplashEffect {
 public:
  virtual ~SplashEffect() = default;
  virtual void AddImpulse(const glm::vec3& dir, int force) = 0;
};

}  // namespace jelly
