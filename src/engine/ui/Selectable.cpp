/*
 * Picks a look from the element's state and eases the target graphic's tint towards it on each
 * update.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace jelly::ui {

glm::vec4 Selectable::StateLook() const {
  // The order is the priority: disabled hides pressed, and pressed hides hover and focus.
  if (!IsInteractable()) {
    return looks.disabled;
  }
  if (pressed()) {
    return looks.pressed;
  }
  if (hovered_ || focused_) {
    return looks.highlighted;
  }
  return looks.normal;
}

void Selectable::Update(float /*dt*/) {
  if (targetGraphic == nullptr) {
    return;
  }
  // Interface looks run on real time: a paused game still answers.
  const float dt = world().unscaledDeltaTime();
  // With blend 0.08, a 0.016 s frame covers a fifth of the remaining difference; the cap prevents
  // overshoot.
  const float k = looks.blend <= 0.0f ? 1.0f : std::min(1.0f, dt / looks.blend);
  targetGraphic->tint += (StateLook() - targetGraphic->tint) * k;
}

void Selectable::OnDisable() {
  hovered_ = pressed_ = pointerInside_ = false;
  UiSystem::Of(world()).events().Forget(*this);
}

}  // namespace jelly::ui
