#pragma once

#include <glm/glm.hpp>

namespace jelly {

// The interface's colours and type scale, shared by every screen.
class Theme {
 public:
  // Warm off-white panels with dark slate text.
  static constexpr glm::vec4 kPanel{1.0f, 0.973f, 0.933f, 1.0f};
  static constexpr glm::vec4 kInk{0.18f, 0.227f, 0.29f, 1.0f};
  // Secondary text on panels, still above 4.5:1 against them.
  static constexpr glm::vec4 kInkSoft{0.33f, 0.38f, 0.45f, 1.0f};
  // The primary action: the blob's purple, deepened so white text on it reads at 4.5:1.
  static constexpr glm::vec4 kPrimary{0.5f, 0.27f, 0.76f, 1.0f};
  // A calm second action.
  static constexpr glm::vec4 kSecondary{0.12f, 0.43f, 0.5f, 1.0f};
  // Stars and gems.
  static constexpr glm::vec4 kGold{1.0f, 0.784f, 0.239f, 1.0f};
  static constexpr glm::vec4 kWhite{1.0f};
  // The ring around the element that keyboard and gamepad focus is on.
  static constexpr glm::vec4 kFocus{1.0f, 0.62f, 0.16f, 1.0f};

  // Type sizes in canvas units: fractions of a 64-unit reference line.
  static constexpr float kTitle = 64.0f;
  static constexpr float kHeading = 38.0f;
  static constexpr float kButton = 29.0f;
  static constexpr float kBody = 22.0f;
  static constexpr float kCaption = 18.0f;

  // Touch targets stay at least this big; safe margins keep off the screen's edges.
  static constexpr float kMinTarget = 88.0f;
  static constexpr float kSafeMargin = 0.04f;
};

}  // namespace jelly
