#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/Input.h"

namespace jelly::ui {

class Selectable;
class UiSystem;

// Turns a frame of raw input into interface events: the topmost element under a touch takes
// it, a touch that ends where it began clicks, the mouse hovers. A touch that starts on an
// interactable element is withheld from the stage (the level's swipes and taps, the editor's
// picks) until it ends; readers of raw touches still see it. A drag of more than
// kDragThreshold on a scroll area scrolls it instead of pressing.
//
// Keyboard and gamepad: the arrows (and the d-pad) move the focus to the nearest interactable
// element in that direction on the topmost canvas that takes navigation, Tab to the next one,
// Enter (and A) presses the focused element. The focused element wears a ring. Keys the
// interface used are reported so the stage does not act on them too.
class EventSystem {
 public:
  // Canvas units a finger may travel before a press turns into a drag.
  static constexpr float kDragThreshold = 14.0f;

  void Process(UiSystem& ui, const InputFrame& frame);

  // The current touch (through the frame it ends in) started on an interactable element.
  bool touchWithheld() const { return withheld_; }
  Selectable* pressed() const { return press_.target; }

  Selectable* focused() const { return focused_; }
  void SetFocus(Selectable* selectable);
  // The keys the interface took this frame.
  const KeyState& usedKeys() const { return usedKeys_; }
  // Typed text goes to the focused element while it wants it (a text field).
  void SetTextReceiver(Selectable* receiver) { textReceiver_ = receiver; }

  // Heard each time a key or the pad moves the focus; not when code sets it.
  std::function<void()> onFocusMoved;

  // The ring around the focused element.
  std::string focusSprite = "frame_ring";
  glm::vec4 focusColor{1.0f, 0.62f, 0.16f, 1.0f};
  float focusMargin = 7.0f;

  // A selectable that goes away is dropped from every role it had.
  void Forget(const Selectable& selectable);

 private:
  struct Press {
    bool active = false;
    int fingerId = 0;
    glm::vec2 start{0.0f};
    Selectable* target = nullptr;
  };

  void Begin(UiSystem& ui, const Touch& touch);
  void Release(UiSystem& ui, const Touch& touch, bool click);
  void Hover(UiSystem& ui, Selectable* over);
  void Navigate(UiSystem& ui, const InputFrame& frame);
  // The focus moved by a key.
  void MoveFocus(Selectable* selectable);
  void Drag(UiSystem& ui, const Touch& touch);

  Press press_;
  Selectable* hovered_ = nullptr;
  Selectable* focused_ = nullptr;
  Selectable* textReceiver_ = nullptr;
  // The scroll area a press turned into a drag of.
  Selectable* scrolling_ = nullptr;
  glm::vec2 lastDrag_{0.0f};
  KeyState usedKeys_;
  bool withheld_ = false;
};

}  // namespace jelly::ui
