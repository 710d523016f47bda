/*
 * Refits the camera on its own object every frame, so a changed aspect ratio is picked up.
 */
#include "flow/ShowcaseFraming.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace jelly {

float ShowcaseFraming::OrthographicSizeFor(float aspect) {
  // Aspect 0.5 gives 11 / 1 = 11; aspect 2 gives 2.75, so 7.5 wins.
  return aspect > 0.0f ? std::max(kHalfHeight, kStageWidth / (2.0f * aspect)) : kHalfHeight;
}

void ShowcaseFraming::LateUpdate(float /*dt*/) {
  if (Camera* camera = gameObject().GetComponent<Camera>()) {
    camera->SetOrthographicSize(OrthographicSizeFor(camera->aspect()));
  }
}

}  // namespace jelly
