/*
 * Leaves a screen by loading the target scene behind a fade, with Back choosing the menu.
 */
#include "flow/BackButton.h"

#include "flow/SceneControl.h"
#include "flow/WorldScenes.h"

namespace jelly {

void BackButton::Back() {
  SwapToScene(WorldScenes::kMenu);
}

void BackButton::SwapToScene(std::string_view nameScene) {
  SceneControl::Instance(world()).LoadAsyncAdditiveWithFade(nameScene, SceneControl::kFadeDuration);
}

}  // namespace jelly
