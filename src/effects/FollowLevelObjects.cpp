/*
 * Copies the container's position when it differs; with no container, the object stays put.
 */
#include "effects/FollowLevelObjects.h"

#include "engine/GameObject.h"

namespace jelly {

void FollowLevelObjects::Update(float) {
  if (lObjects != nullptr && transform().position() != lObjects->position()) {
    transform().SetPosition(lObjects->position());
  }
}

}  // namespace jelly
