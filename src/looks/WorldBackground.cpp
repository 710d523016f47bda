#include "looks/WorldBackground.h"

#include "engine/Camera.h"
#include "engine/Context.h"
#include "engine/RenderSettings.h"

namespace jelly {

void WorldBackground::Refresh() {
  if (Camera* camera = Camera::Main(world())) {
    // A single clear colour shows the sky's lower half, where the stage stands.
    const RenderSettings& sky = context().Get<RenderSettings>();
    camera->SetBackgroundColor(glm::mix(sky.skyBottom, sky.skyTop, 0.35f));
  }
}

}  // namespace jelly
