#include "platform/sdl/TouchTracker.h"

#include <algorithm>

namespace jelly {

namespace {

// The newest entry of the pointer: after a down, up and down again within one frame, the old
// touch waits to report its end while the new one takes the events.
template <class Pointers>
auto FindNewest(Pointers& pointers, TouchTracker::PointerId pointer) {
  auto it = std::find_if(pointers.rbegin(), pointers.rend(),
                         [pointer](const auto& p) { return p.pointer == pointer; });
  return it == pointers.rend() ? nullptr : &*it;
}

}  // namespace

TouchTracker::Pointer* TouchTracker::Find(PointerId pointer) {
  return FindNewest(pointers_, pointer);
}

const TouchTracker::Pointer* TouchTracker::Find(PointerId pointer) const {
  return FindNewest(pointers_, pointer);
}

int TouchTracker::FreeFingerId() const {
  int id = 0;
  while (std::any_of(pointers_.begin(), pointers_.end(),
                     [id](const Pointer& p) { return p.fingerId == id; })) {
    ++id;
  }
  return id;
}

void TouchTracker::Down(PointerId pointer, glm::vec2 position) {
  if (Pointer* p = Find(pointer); p != nullptr && !p->lifted) {
    Move(pointer, position);  // a repeated down (a lost up event): keep the touch going
    return;
  }
  pointers_.push_back({pointer, FreeFingerId(), position, position});
}

void TouchTracker::Move(PointerId pointer, glm::vec2 position) {
  Pointer* p = Find(pointer);
  if (p == nullptr || p->lifted) {
    return;
  }
  p->moved = p->moved || position != p->position;
  p->position = position;
}

void TouchTracker::Up(PointerId pointer, glm::vec2 position) {
  Move(pointer, position);
  if (Pointer* p = Find(pointer)) {
    p->lifted = true;
  }
}

void TouchTracker::CancelAll() {
  for (Pointer& p : pointers_) {
    p.lifted = true;
    p.canceled = true;
  }
}

std::vector<Touch> TouchTracker::TakeFrame() {
  std::vector<Touch> touches;
  for (Pointer& p : pointers_) {
    TouchPhase phase = TouchPhase::Stationary;
    if (p.isNew) {
      phase = TouchPhase::Began;
    } else if (p.lifted) {
      phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    } else if (p.moved) {
      phase = TouchPhase::Moved;
    }
    // A touch begins where it went down: whatever it did later within that frame (all of a fast
    // flick) is told in the next one, or the gesture would lose that stretch.
    const glm::vec2 at = p.isNew ? p.reported : p.position;
    touches.push_back({p.fingerId, phase, at, at - p.reported});
    p.reported = at;
    p.isNew = false;
    p.moved = p.position != at;
    p.finished = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
  }
  // A pointer lifted in its first frame has shown Began only; it ends in the next frame.
  std::erase_if(pointers_, [](const Pointer& p) { return p.finished; });
  return touches;
}

}  // namespace jelly
