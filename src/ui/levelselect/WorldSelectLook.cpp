/*
 * Derives a selection screen's colours from its world's palette, darkening them for hard worlds,
 * and then settles the inks by measured contrast. The face must be final before its ink is chosen,
 * and the locked colours come from that face.
 */
#include "ui/levelselect/WorldSelectLook.h"

#include <algorithm>
#include <cmath>

#include "looks/WorldPalette.h"
#include "ui/Theme.h"

namespace jelly {

namespace {

// Undoes the sRGB curve, since luminance is a weighted sum of linear light.
float Linear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(glm::vec4 c) {
  return 0.2126f * Linear(c.x) + 0.7152f * Linear(c.y) + 0.0722f * Linear(c.z);
}

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) {
  return glm::vec4(glm::vec3(a) * (1.0f - t) + glm::vec3(b) * t, 1.0f);
}

constexpr glm::vec4 kDuskViolet{0.22f, 0.14f, 0.38f, 1.0f};
constexpr glm::vec4 kDuskGlow{0.92f, 0.46f, 0.42f, 1.0f};
// A little above the 4.5:1 that text needs.
constexpr float kReadable = 4.7f;

}  // namespace

// The order of the arguments does not matter. Equal colours give 1; white on black gives 1.05 /
// 0.05 = 21. Alpha is ignored.
float WorldSelectLook::Contrast(glm::vec4 a, glm::vec4 b) {
  const float la = Luminance(a);
  const float lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 WorldSelectLook::InkOn(glm::vec4 background) {
  return Contrast(Theme::kInk, background) >= Contrast(Theme::kWhite, background) ? Theme::kInk
                                                                                  : Theme::kWhite;
}

WorldSelectLook WorldSelectLook::Of(int worldId) {
  const bool hard = worldId >= 3;
  // A hard world uses its normal twin's palette: id 4 gives 1.
  const WorldPalette& palette =
      WorldPalette::Of(static_cast<WorldKind>(std::clamp(worldId % 3, 0, 2)));
  WorldSelectLook look;
  look.skyTop = palette.skyTop;
  look.skyBottom = palette.skyBottom;
  look.face = palette.top;
  look.rim = palette.sideDark;
  if (hard) {
    // The scaling also touches alpha, but `Mix` sets it back to 1.
    look.skyTop = Mix(palette.skyTop * 0.55f, kDuskViolet, 0.55f);
    look.skyBottom = Mix(palette.skyBottom * 0.8f, kDuskGlow, 0.45f);
    look.face = Mix(palette.top * 0.8f, kDuskViolet, 0.2f);
    look.rim = Mix(palette.sideDark * 0.7f, kDuskViolet, 0.3f);
  }
  look.ink = InkOn(look.face);
  // Numbers stay readable on every face: a face that neither ink reads on deepens under white.
  if (Contrast(look.ink, look.face) < kReadable) {
    look.ink = Theme::kWhite;
    // Each pass takes 5% off the face, which raises its contrast with white until the limit is
    // met.
    while (Contrast(look.ink, look.face) < kReadable) {
      look.face = glm::vec4(glm::vec3(look.face) * 0.95f, 1.0f);
    }
  }
  look.locked = Mix(look.face, glm::vec4(0.55f, 0.57f, 0.62f, 1.0f), 0.75f);
  look.lockedInk = InkOn(look.locked);
  // Closed levels recede into the sky, so open ones stand out on every world.
  look.locked.w = 0.72f;
  return look;
}

}  // namespace jelly
