#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Input.h"

namespace jelly {

// Turns pointer events (a held mouse button or real fingers) into the per-frame touches the game
// reads. Each pointer gets the smallest finger id not in use when it goes down. A pointer that
// goes down and up within one frame still shows Began (where it went down) in that frame and
// Ended (where it came up) in the next, so neither a quick tap nor a flick is lost.
class TouchTracker {
 public:
  // Any number that tells the pointers apart (SDL's finger id, or a fixed one for the mouse).
  using PointerId = std::int64_t;

  void Down(PointerId pointer, glm::vec2 position);
  void Move(PointerId pointer, glm::vec2 position);
  void Up(PointerId pointer, glm::vec2 position);
  // Every pointer ends as Canceled (the window lost focus, say).
  void CancelAll();

  // The touches of the frame that is ending, then on to the next frame.
  std::vector<Touch> TakeFrame();

  bool IsDown(PointerId pointer) const { return Find(pointer) != nullptr; }

 private:
  struct Pointer {
    PointerId pointer;
    int fingerId;
    glm::vec2 position;
    glm::vec2 reported;  // position last reported (where it went down, until its first frame)
    bool isNew = true;   // not reported yet
    bool moved = false;
    bool lifted = false;
    bool canceled = false;
    bool finished = false;  // its end has been reported
  };

  Pointer* Find(PointerId pointer);
  const Pointer* Find(PointerId pointer) const;
  int FreeFingerId() const;

  std::vector<Pointer> pointers_;
};

}  // namespace jelly
