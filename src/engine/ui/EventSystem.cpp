/*
 * Turns each frame's touches, mouse and keys into calls on selectables, in that order. One press
 * is followed at a time: Begin picks its target, Drag may hand it over to a scroll area, and
 * Release ends it and perhaps clicks. Keys come last and go either to the text receiver or to
 * Navigate, so a tap that ends text editing can take effect before the keys are read. The roles
 * (pressed, hovered, focused, receiving text, scrolling) are plain pointers, so a selectable must
 * be passed to Forget before it goes away.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutNode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace jelly::ui {

namespace {

void UseKey(KeyState& used, Key key) {
  used.pressed[static_cast<std::size_t>(key)] = true;
}

// Starts at the element itself and climbs its parents. An area that is not interactable is passed
// over, so one further out can still scroll. Null in gives null out.
ScrollArea* ScrollAreaOf(Selectable* selectable) {
  for (Transform* t = selectable != nullptr ? &selectable->transform() : nullptr; t != nullptr;
       t = t->parent()) {
    if (ScrollArea* area = t->gameObject().GetComponent<ScrollArea>();
        area && area->IsInteractable()) {
      return area;
    }
  }
  return nullptr;
}

struct Candidate {
  Selectable* selectable;
  glm::vec2 centre;
};

}  // namespace

void EventSystem::Process(UiSystem& ui, const InputFrame& frame) {
  // The withholding of a touch lasts through the frame it ends in, and no longer.
  if (!press_.active) {
    withheld_ = false;
  }
  // Cleared before the early return, so last frame's keys are not reported again.
  usedKeys_ = {};
  // Worlds with no interface (the solver's searches) pay for nothing more.
  if (ui.Layout().empty() && !press_.active) {
    return;
  }
  // Only the first touch is acted on. While a press is active, Begin, Drag and Release ignore
  // other fingers.
  const Touch* touch = frame.touches.empty() ? nullptr : &frame.touches.front();
  if (press_.active) {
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
        Drag(ui, *touch);
        break;
      case TouchPhase::Ended:
        Release(ui, *touch, true);
        break;
      case TouchPhase::Canceled:
        Release(ui, *touch, false);
        break;
    }
  }
  // The mouse hovers while no finger is down, and its wheel scrolls what it is over.
  Selectable* over = nullptr;
  if (frame.mouse.present && frame.touches.empty()) {
    const LayoutNode* node = ui.Raycast(frame.mouse.position);
    over = ui.SelectableOf(node);
    if (frame.mouse.wheel != 0.0f) {
      if (ScrollArea* area = ScrollAreaOf(over)) {
        area->Wheel(frame.mouse.wheel);
      }
    }
  }
  // Also runs with null, which ends the hover when a finger goes down or the mouse leaves.
  Hover(ui, over);
  if (textReceiver_ != nullptr) {
    // While text is typed every key is the text field's.
    usedKeys_.pressed = frame.keys.pressed;
    textReceiver_->OnText(frame.text, frame.keys);
    return;
  }
  Navigate(ui, frame);
}

void EventSystem::Begin(UiSystem& ui, const Touch& touch) {
  if (press_.active) {
    return;
  }
  // A touch on nothing still becomes the active press, with a null target. It is then followed to
  // its end without being withheld, and sliding onto an element later does not press it.
  press_ = {true, touch.fingerId, touch.position, ui.SelectableOf(ui.Raycast(touch.position))};
  withheld_ = press_.target != nullptr;
  // A pointer takes over from the keyboard: the ring goes until the keys are used again (and
  // a tap elsewhere ends the editing of a text field).
  if (focused_ != press_.target) {
    SetFocus(nullptr);
  }
  if (press_.target != nullptr) {
    press_.target->OnPointerDown();
  }
}

void EventSystem::Drag(UiSystem& /*ui*/, const Touch& touch) {
  if (!press_.active || touch.fingerId != press_.fingerId) {
    return;
  }
  // Once scrolling, each frame passes on just the travel since the last one.
  if (scrolling_ != nullptr) {
    static_cast<ScrollArea*>(scrolling_)->DragBy(touch.position - lastDrag_);
    lastDrag_ = touch.position;
    return;
  }
  if (press_.target == nullptr) {
    return;
  }
  const RectTransform* rect = press_.target->gameObject().GetComponent<RectTransform>();
  const float scale = rect != nullptr ? rect->toScreen().scale.y : 1.0f;
  ScrollArea* area = ScrollAreaOf(press_.target);
  // The threshold is in canvas units and touches are in pixels: at scale 1.5 the finger must
  // travel more than 21 pixels.
  if (area != nullptr && glm::distance(touch.position, press_.start) > kDragThreshold * scale) {
    // It is a scroll, not a press.
    press_.target->SetPointerInside(false);
    press_.target->OnPointerUp();
    // With no target left, Release cannot click. The touch stays withheld, as withheld_ is not
    // changed here.
    press_.target = nullptr;
    scrolling_ = area;
    area->BeginDrag();
    // The first step covers the whole travel since the press, so the content does not lag behind
    // the finger by the threshold.
    area->DragBy(touch.position - press_.start);
    lastDrag_ = touch.position;
    return;
  }
  press_.target->SetPointerInside(rect != nullptr && rect->hitRect().Contains(touch.position));
}

void EventSystem::Release(UiSystem& ui, const Touch& touch, bool click) {
  if (!press_.active || touch.fingerId != press_.fingerId) {
    return;
  }
  Selectable* target = press_.target;
  // Reset before the callbacks, so code they run sees no press under way. withheld_ is kept until
  // the next Process.
  press_ = {};
  if (scrolling_ != nullptr) {
    static_cast<ScrollArea*>(scrolling_)->EndDrag();
    scrolling_ = nullptr;
  }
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

void EventSystem::SetFocus(Selectable* selectable) {
  if (selectable == focused_) {
    return;
  }
  // The old element is told while focused_ still names it, and before the new one lights up.
  if (focused_ != nullptr) {
    focused_->SetFocused(false);
    focused_->OnFocusLost();
  }
  focused_ = selectable;
  if (focused_ != nullptr) {
    focused_->SetFocused(true);
  }
}

void EventSystem::Navigate(UiSystem& ui, const InputFrame& frame) {
  const KeyState& keys = frame.keys;
  const bool arrows = keys.Pressed(Key::Left) || keys.Pressed(Key::Right) ||
                      keys.Pressed(Key::Up) || keys.Pressed(Key::Down);
  const bool submit = keys.Pressed(Key::Enter) || keys.Pressed(Key::Space);
  if (!arrows && !submit && !keys.Pressed(Key::Tab)) {
    return;
  }
  // What the keys can reach: the interactable elements of the topmost canvas that has any.
  std::vector<Candidate> candidates;
  const Canvas* top = nullptr;
  // Nodes are walked from the last drawn back, so the first one that qualifies fixes the topmost
  // canvas and the others must share it. Inserting at the front restores drawing order, which is
  // the order Tab follows.
  for (auto it = ui.nodes().rbegin(); it != ui.nodes().rend(); ++it) {
    const LayoutNode& node = *it;
    if (node.rect == nullptr || !node.blocksRaycasts || node.alpha <= 0.0f ||
        !node.canvas->keyboardNavigation || (top != nullptr && node.canvas != top)) {
      continue;
    }
    Selectable* s = node.object->GetComponent<Selectable>();
    const Rect hit = node.rect->hitRect();
    if (s == nullptr || !s->IsInteractable() || !s->Navigable() || hit.size().x < 1.0f ||
        hit.size().y < 1.0f) {
      continue;
    }
    top = node.canvas;
    candidates.insert(candidates.begin(), {s, hit.center()});
  }
  bool focusedThere = false;
  for (const Candidate& c : candidates) {
    focusedThere = focusedThere || c.selectable == focused_;
  }
  // A focus the keys can no longer reach is dropped before any key acts, so Enter cannot press an
  // element on a covered canvas.
  if (!focusedThere) {
    SetFocus(nullptr);
  }
  if (candidates.empty()) {
    return;
  }
  // Without a focus, Enter and Space are not marked as used and stay free for the stage.
  if (submit && focused_ != nullptr) {
    UseKey(usedKeys_, keys.Pressed(Key::Enter) ? Key::Enter : Key::Space);
    focused_->OnSubmit();
    return;
  }
  if (keys.Pressed(Key::Tab)) {
    UseKey(usedKeys_, Key::Tab);
    // With no focus Tab goes to the first candidate, and from the last it wraps: (2 + 1) % 3 is 0.
    std::size_t next = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (candidates[i].selectable == focused_) {
        next = (i + 1) % candidates.size();
      }
    }
    MoveFocus(candidates[next].selectable);
    return;
  }
  if (!arrows) {
    return;
  }
  // Marked as used even when no element lies that way and the focus stays.
  for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) {
    if (keys.Pressed(k)) {
      UseKey(usedKeys_, k);
    }
  }
  if (focused_ == nullptr) {
    // The first key only shows where the focus starts: the top-left element.
    const Candidate* first = &candidates.front();
    // Higher on the screen wins, as y grows upwards. Centres within a pixel in height count as one
    // row, where the leftmost wins.
    for (const Candidate& c : candidates) {
      if (c.centre.y > first->centre.y + 1.0f ||
          (std::abs(c.centre.y - first->centre.y) <= 1.0f && c.centre.x < first->centre.x)) {
        first = &c;
      }
    }
    MoveFocus(first->selectable);
    return;
  }
  glm::vec2 direction(0.0f);
  direction.x = keys.Pressed(Key::Right) ? 1.0f : keys.Pressed(Key::Left) ? -1.0f : 0.0f;
  direction.y = keys.Pressed(Key::Up) ? 1.0f : keys.Pressed(Key::Down) ? -1.0f : 0.0f;
  // One axis at a time: a diagonal moves sideways.
  if (direction.x != 0.0f && direction.y != 0.0f) {
    direction.y = 0.0f;
  }
  glm::vec2 from(0.0f);
  for (const Candidate& c : candidates) {
    if (c.selectable == focused_) {
      from = c.centre;
    }
  }
  // The nearest along the direction, with sideways distance counting double.
  const Candidate* best = nullptr;
  float bestScore = 0.0f;
  const glm::vec2 across(-direction.y, direction.x);
  // Going right, an element 100 along and 40 aside scores 180 and loses to one straight ahead at
  // 150. Those level with or behind the focus are skipped, so arrows do not wrap.
  for (const Candidate& c : candidates) {
    const glm::vec2 d = c.centre - from;
    const float along = glm::dot(d, direction);
    if (c.selectable == focused_ || along <= 1.0f) {
      continue;
    }
    const float score = along + 2.0f * std::abs(glm::dot(d, across));
    if (best == nullptr || score < bestScore) {
      best = &c;
      bestScore = score;
    }
  }
  if (best != nullptr) {
    MoveFocus(best->selectable);
  }
}

// Landing on the element already focused is not reported, as when Tab has a single candidate.
void EventSystem::MoveFocus(Selectable* selectable) {
  if (selectable == focused_) {
    return;
  }
  SetFocus(selectable);
  if (onFocusMoved) {
    onFocusMoved();
  }
}

// Calls nothing on the selectable, which may be half torn down. The press itself stays active, so
// the finger is still followed to its end but clicks nothing.
void EventSystem::Forget(const Selectable& selectable) {
  if (press_.target == &selectable) {
    press_.target = nullptr;
  }
  if (hovered_ == &selectable) {
    hovered_ = nullptr;
  }
  if (focused_ == &selectable) {
    focused_ = nullptr;
  }
  if (textReceiver_ == &selectable) {
    textReceiver_ = nullptr;
  }
  if (scrolling_ == &selectable) {
    scrolling_ = nullptr;
  }
}

}  // namespace jelly::ui
