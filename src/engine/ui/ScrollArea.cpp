/*
 * Scrolls the content by rewriting its anchors and offsets, so a move shows after the next layout.
 * Dragging, the wheel and the glide in Update all go through SetScroll, which clamps to the
 * limits. DragBy also records a speed, and Update spends it once EndDrag has been called.
 */
#include "engine/ui/ScrollArea.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace jelly::ui {

float ScrollArea::UnitsPerPixel() const {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  return rect != nullptr && rect->toScreen().scale.y > 0.0f ? 1.0f / rect->toScreen().scale.y
                                                            : 1.0f;
}

glm::vec2 ScrollArea::Limit() const {
  const RectTransform* view = gameObject().GetComponent<RectTransform>();
  if (view == nullptr || content == nullptr) {
    return glm::vec2(0.0f);
  }
  // Both sizes come from the last layout; content smaller than the viewport gives 0, not a
  // negative limit.
  const glm::vec2 room = content->rect().size() - view->rect().size();
  return {horizontal ? std::max(0.0f, room.x) : 0.0f, vertical ? std::max(0.0f, room.y) : 0.0f};
}

void ScrollArea::SetScroll(glm::vec2 scroll) {
  scroll_ = glm::clamp(scroll, glm::vec2(0.0f), Limit());
  if (content != nullptr) {
    // The content hangs from the viewport's top-left corner.
    content->anchorMin = content->anchorMax = {0.0f, 1.0f};
    content->pivot = {0.0f, 1.0f};
    glm::vec2 size = content->sizeDelta();
    // Content that scrolls one way is as wide (or as high) as the viewport the other.
    if (const RectTransform* view = gameObject().GetComponent<RectTransform>()) {
      size.x = horizontal ? size.x : view->rect().size().x;
      size.y = vertical ? size.y : view->rect().size().y;
    }
    // Scrolling up lifts the top edge above the viewport's: height 200 at scroll 30 gives vertical
    // offsets -170 and 30.
    content->offsetMin = {-scroll_.x, scroll_.y - size.y};
    content->offsetMax = content->offsetMin + size;
  }
}

void ScrollArea::BeginDrag() {
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
}

void ScrollArea::DragBy(glm::vec2 pixels) {
  const glm::vec2 units = pixels * UnitsPerPixel();
  // The content follows the finger: moving right lowers the x scroll, moving up raises the y
  // scroll.
  const glm::vec2 move{horizontal ? -units.x : 0.0f, vertical ? units.y : 0.0f};
  SetScroll(scroll_ + move);
  const float dt = world().unscaledDeltaTime();
  if (dt > 0.0f) {
    // Smoothed, so one uneven frame does not fling the list.
    velocity_ = velocity_ * 0.5f + move / dt * 0.5f;
  }
}

void ScrollArea::EndDrag() {
  dragging_ = false;
}

void ScrollArea::Wheel(float steps) {
  velocity_ = glm::vec2(0.0f);
  SetScroll(scroll_ - glm::vec2(0.0f, steps * wheelStep));
}

void ScrollArea::Update(float dt) {
  Selectable::Update(dt);
  if (dragging_) {
    return;
  }
  const float real = world().unscaledDeltaTime();
  // Compares the squared speed, so the glide ends at one unit per second or less.
  if (glm::dot(velocity_, velocity_) > 1.0f) {
    SetScroll(scroll_ + velocity_ * real);
    // The power makes the slowdown independent of frame rate: at 0.05, half a second keeps about
    // 22% of the speed.
    velocity_ *= std::pow(deceleration, real);
  } else {
    velocity_ = glm::vec2(0.0f);
    // The content may have shrunk since.
    SetScroll(scroll_);
  }
}

}  // namespace jelly::ui
