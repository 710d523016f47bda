/*
 * Turns a stick position into arrow key edges by comparing it with the arrow held since the last
 * call.
 */
#include "platform/StickArrows.h"

#include <cmath>

namespace jelly {

namespace {

void Set(std::array<bool, static_cast<std::size_t>(Key::Count)>& keys, Key key) {
  keys[static_cast<std::size_t>(key)] = true;
}

}  // namespace

Key StickArrows::Nearest(glm::vec2 stick) {
  if (std::abs(stick.x) >= std::abs(stick.y)) {
    return stick.x < 0.0f ? Key::Left : Key::Right;
  }
  return stick.y < 0.0f ? Key::Down : Key::Up;
}

void StickArrows::Update(glm::vec2 stick, KeyState& keys) {
  const float out = glm::length(stick);
  // Between the two thresholds the old state stands: at 0.5 an arrow pressed earlier stays held,
  // but a fresh push presses nothing.
  std::optional<Key> next = held_;
  if (out < kRelease) {
    next.reset();
  } else if (out > kPress) {
    next = Nearest(stick);
  }
  if (next != held_) {
    if (held_) {
      Set(keys.released, *held_);
    }
    if (next) {
      Set(keys.pressed, *next);
    }
    held_ = next;
  }
  if (held_) {
    Set(keys.held, *held_);
  }
}

}  // namespace jelly
