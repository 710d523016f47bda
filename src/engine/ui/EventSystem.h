#pragma once

#include <glm/glm.hpp>

#include "platform/Input.h"

namespace jelly::ui {

class Selectable;
class UiSystem;

// Turns a frame of raw input into interface events: the topmost element under a touch takes
// it, a touch that ends where it began clicks, the mouse hovers. A touch that starts on an
// interactable element is withheld from the stage (the level's swipes and taps, the editor's
// picks) until it ends; readers of raw touches still see it.
class EventSystem {
 public:
  // Canvas units a finger may travel before a press turns into a drag.
  static constexpr float kDragThreshold = 14.0f;

  void Process(UiSystem& ui, const InputFrame& frame);

  // The current touch (through the frame it ends in) started on an interactable element.
  bool touchWithheld() const { return withheld_; }
  Selectable* pressed() const { return press_.target; }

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

  Press press_;
  Selectable* hovered_ = nullptr;
  bool withheld_ = false;
};

}  // namespace jelly::ui
