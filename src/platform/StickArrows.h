#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/Input.h"

namespace jelly {

// A stick read as the arrow keys, so that a gamepad's left stick swipes and moves the menus'
// focus as its d-pad does: pushing it well out presses the arrow nearest its direction, which
// stays held until the stick comes back near the middle or is pushed well out another way.
class StickArrows {
 public:
  // How far out the stick presses an arrow, and how far back it lets it go.
  static constexpr float kPress = 0.6f;
  static constexpr float kRelease = 0.35f;

  // Adds this frame's arrow edges to `keys` (pressed, held and released).
  void Update(glm::vec2 stick, KeyState& keys);

  std::optional<Key> held() const { return held_; }

  // The arrow whose direction is nearest to `stick` (y up).
  static Key Nearest(glm::vec2 stick);

 private:
  std::optional<Key> held_;
};

}  // namespace jelly
