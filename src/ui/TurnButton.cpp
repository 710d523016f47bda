/*
 * Passes data both ways with the level camera: the drawn rectangle goes to it, and its visibility
 * flag comes back and starts the pop animations.
 */
#include "ui/TurnButton.h"

#include "core/LevelCamera.h"
#include "engine/GameObject.h"
#include "engine/ui/Widgets.h"
#include "ui/ButtonFX.h"

namespace jelly {

void TurnButton::Start() {
  shown_ = camera == nullptr || camera->RotationButton().visible;
  transform().SetLocalScale(glm::vec3(shown_ ? 1.0f : 0.0f));
}

void TurnButton::LateUpdate(float) {
  if (camera == nullptr) {
    return;
  }
  LevelCamera::ScreenButton button = camera->RotationButton();
  const ui::Rect rect = ui::Widgets::RectOf(gameObject()).hitRect();
  // Before its first layout it has no place yet.
  if (rect.size().x > 0.0f) {
    button.position = rect.center();
    button.size = rect.size();
    // The button was read from the camera first, so writing it back changes its place and size but
    // keeps its visibility.
    camera->SetRotationButton(button);
  }
  if (button.visible != shown_ && fx != nullptr) {
    // Remembering the state makes each change start one animation, not one per frame.
    shown_ = button.visible;
    if (shown_) {
      fx->Appear();
    } else {
      fx->Disappear();
    }
  }
}

}  // namespace jelly
