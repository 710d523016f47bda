/*
 * Recomputes the ring's place, size and breath from the cursor's target and the main camera on
 * each call, keeping only its clock in between; without a target, camera or parent canvas the ring
 * shrinks to nothing.
 */
#include "ui/StageCursorMarker.h"

#include <cmath>
#include <numbers>

#include "core/StageCursor.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

namespace jelly {

void StageCursorMarker::LateUpdate(float dt) {
  const StageCursor* cursor = world().FindObjectOfType<StageCursor>();
  const GameObject* target = cursor != nullptr ? cursor->target() : nullptr;
  const Camera* view = Camera::Main(world());
  const ui::Canvas* canvas = gameObject().GetComponentInParent<ui::Canvas>();
  if (target == nullptr || view == nullptr || canvas == nullptr) {
    // The clock restarts while the ring is hidden, so its next showing begins the breath near
    // scale 1.
    transform().SetLocalScale(glm::vec3(0.0f));
    clock_ = 0.0f;
    return;
  }
  clock_ += dt;
  const glm::ivec2 screen = world().screenSize();
  const float scale = canvas->ScaleFactor(screen);
  // An orthographic view shows its size's double in world units over the screen's height.
  const float pixelsPerUnit =
      static_cast<float>(screen.y) / (2.0f * std::max(view->orthographicSize(), 0.01f));
  ui::RectTransform& rect = ui::Widgets::RectOf(gameObject());
  rect.SetAnchoredPosition(glm::vec2(view->WorldToScreenPoint(StageCursor::CentreOf(*target))) /
                           scale);
  // Dividing by the canvas scale turns pixels into canvas units: 1080 pixels of height at
  // orthographic size 5 give 108 a unit, so at scale 1 the ring is 1.7 * 108 = 183.6 wide.
  rect.SetSizeDelta(glm::vec2(kBlocksAcross * pixelsPerUnit / scale));
  const float breath =
      1.0f + kBreath * std::sin(clock_ * 2.0f * std::numbers::pi_v<float> / kBreathPeriod);
  transform().SetLocalScale(glm::vec3(breath, breath, 1.0f));
}

}  // namespace jelly
