#pragma once

#include <glm/glm.hpp>

namespace jelly {

// The colours of a world's selection screen: its sky behind, its ground on the level buttons,
// and for the hard worlds the same at dusk (deeper, warmer below, violet above).
struct WorldSelectLook {
  glm::vec4 skyTop;
  glm::vec4 skyBottom;
  glm::vec4 face;    // an open level button
  glm::vec4 rim;     // the path and the buttons' rims
  glm::vec4 ink;     // the number on an open button, readable on `face`
  glm::vec4 locked;  // a closed level button
  glm::vec4 lockedInk;

  static WorldSelectLook Of(int worldId);
  // Whichever of dark ink and white reads better on `background`.
  static glm::vec4 InkOn(glm::vec4 background);
  // WCAG contrast ratio of two opaque colours.
  static float Contrast(glm::vec4 a, glm::vec4 b);
};

}  // namespace jelly
