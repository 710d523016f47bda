#pragma once

#include <glm/glm.hpp>

namespace jelly {

// The sky of the world being played, kept in its context (world.context().Get<WorldMood>()) for
// whoever draws the background: a gradient from `skyTop` at the top of the screen to
// `skyBottom` at its foot.
struct WorldMood {
  glm::vec4 skyTop{0.45f, 0.72f, 0.90f, 1.0f};
  glm::vec4 skyBottom{0.86f, 0.94f, 0.88f, 1.0f};
};

}  // namespace jelly
