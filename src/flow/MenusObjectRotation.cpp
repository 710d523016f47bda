/*
 * Adds a small turn on each update, scaled by dt so that the speed does not depend on the frame
 * rate.
 */
#include "flow/MenusObjectRotation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Transform.h"

namespace jelly {

void MenusObjectRotation::Update(float dt) {
  const glm::quat turn =
      glm::angleAxis(glm::radians(kDegreesPerSecond * dt), glm::vec3(0.0f, 1.0f, 0.0f));
  // Multiplying on the right turns about the object's own axis; a frame of 0.1 s adds 3 degrees.
  transform().SetLocalRotation(transform().localRotation() * turn);
}

}  // namespace jelly
