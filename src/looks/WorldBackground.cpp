#include "looks/WorldBackground.h"

#include "engine/Camera.h"
#include "engine/World.h"
#include "looks/WorldMood.h"

namespace jelly {

void WorldBackground::Refresh() {
  if (Camera* camera = Camera::Main(world())) {
    // A single clear colour shows the sky's lower half, where the stage stands.
    const WorldMood& mood = world().context().Get<WorldMood>();
    camera->SetBackgroundColor(glm::mix(mood.skyBottom, mood.skyTop, 0.35f));
  }
}

}  // namespace jelly
