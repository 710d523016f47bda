#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly::ui {

// The root of a screen-space interface drawn over the stage. Its scaler turns canvas units into
// pixels so that the screen's short side always holds the reference resolution's short side:
// a 1280 x 720 reference reads the same at 1280 x 720 (scale 1), at 1920 x 1080 (scale 1.5) and
// on a 720 x 1280 phone (scale 1, now 720 units wide and 1280 high). Layouts anchor to edges
// and corners to fill either shape. Canvases draw and take touches in `sortingOrder`, higher on
// top; equal orders keep their creation order.
class Canvas final : public Component {
 public:
  bool UsesFrameHooks() const override { return false; }

  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;
  // The units on the screen's short side, whichever way the screen is turned.
  static constexpr float kReferenceShortSide = kReferenceHeight;

  int sortingOrder = 0;
  glm::vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
  // Arrows, the d-pad, Tab, Enter and A move the focus and press on this canvas. A screen
  // that plays with the arrows (a level's interface) turns it off.
  bool keyboardNavigation = true;

  // Pixels per canvas unit on a screen of `screen` pixels.
  float ScaleFactor(glm::ivec2 screen) const { return ScaleFactor(screen, referenceResolution); }
  // The same for a canvas of `reference` units.
  static float ScaleFactor(glm::ivec2 screen, glm::vec2 reference);
  // The canvas's size in its own units.
  glm::vec2 Size(glm::ivec2 screen) const;
};

}  // namespace jelly::ui
