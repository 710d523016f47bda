#include "engine/ui/EventSystem.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutNode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace jelly::ui {

void EventSystem::Process(UiSystem& ui, const InputFrame& frame) {
  // The withholding of a touch lasts through the frame it ends in, and no longer.
  if (!press_.active) {
    withheld_ = false;
  }
  ui.Layout();
  const Touch* touch = frame.touches.empty() ? nullptr : &frame.touches.front();
  if (press_.active && (touch == nullptr || touch->fingerId != press_.fingerId)) {
    // The finger vanished without an end (the window lost it): no click.
    bool found = false;
    for (const Touch& t : frame.touches) {
      found = found || t.fingerId == press_.fingerId;
    }
    if (!found) {
      Release(ui, Touch{press_.fingerId, TouchPhase::Canceled, press_.start, {}}, false);
    }
  }
  if (touch != nullptr) {
    switch (touch->phase) {
      case TouchPhase::Began:
        Begin(ui, *touch);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (press_.active && press_.target != nullptr && touch->fingerId == press_.fingerId) {
          const RectTransform* rect = press_.target->gameObject().GetComponent<RectTransform>();
          press_.target->SetPointerInside(rect != nullptr &&
                                          rect->hitRect().Contains(touch->position));
        }
        break;
      case TouchPhase::Ended:
        Release(ui, *touch, true);
        break;
      case TouchPhase::Canceled:
        Release(ui, *touch, false);
        break;
    }
  }
  // The mouse hovers while no finger is down.
  Selectable* over = nullptr;
  if (frame.mouse.present && frame.touches.empty()) {
    over = ui.SelectableOf(ui.Raycast(frame.mouse.position));
  }
  Hover(ui, over);
}

void EventSystem::Begin(UiSystem& ui, const Touch& touch) {
  if (press_.active) {
    return;
  }
  press_ = {true, touch.fingerId, touch.position, ui.SelectableOf(ui.Raycast(touch.position))};
  withheld_ = press_.target != nullptr;
  if (press_.target != nullptr) {
    press_.target->OnPointerDown();
  }
}

void EventSystem::Release(UiSystem& ui, const Touch& touch, bool click) {
  if (!press_.active || touch.fingerId != press_.fingerId) {
    return;
  }
  Selectable* target = press_.target;
  press_ = {};
  if (target == nullptr) {
    return;
  }
  target->OnPointerUp();
  // Only a release over the element it began on clicks.
  if (click && ui.SelectableOf(ui.Raycast(touch.position)) == target) {
    target->OnClick();
  }
}

void EventSystem::Hover(UiSystem& /*ui*/, Selectable* over) {
  if (over == hovered_) {
    return;
  }
  if (hovered_ != nullptr) {
    hovered_->SetHovered(false);
  }
  hovered_ = over;
  if (hovered_ != nullptr) {
    hovered_->SetHovered(true);
  }
}

void EventSystem::Forget(const Selectable& selectable) {
  if (press_.target == &selectable) {
    press_.target = nullptr;
  }
  if (hovered_ == &selectable) {
    hovered_ = nullptr;
  }
}

}  // namespace jelly::ui
