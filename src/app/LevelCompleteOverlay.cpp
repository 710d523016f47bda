/*
 * Turns a screen size into a flat list of coloured pixel rectangles: a full-screen dim, then the
 * banner, then the lit cells of title and hint. Sizes all derive from the screen, so a resize
 * needs a fresh call.
 */
#include "app/LevelCompleteOverlay.h"

#include <algorithm>

#include "app/BlockLetters.h"

namespace jelly {

namespace {

constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.35f};
constexpr glm::vec4 kBanner{0.98f, 0.74f, 0.2f, 0.95f};
constexpr glm::vec4 kTitleColour{0.35f, 0.18f, 0.04f, 1.0f};
constexpr glm::vec4 kHintColour{1.0f, 1.0f, 1.0f, 1.0f};

// The title spans this share of the screen's width at most, and the banner is this share of
// its height.
constexpr float kTitleWidthShare = 0.7f;
constexpr float kBannerHeightShare = 0.3f;

}  // namespace

std::vector<OverlayRect> LevelCompleteOverlay::Build(glm::ivec2 screen) {
  const glm::vec2 size(screen);
  const glm::vec2 centre = size * 0.5f;
  const float bannerHalf = size.y * kBannerHeightShare * 0.5f;
  // Width at cell size 1 is the title's width in cells, so the division gives the largest cell
  // that fits. The smaller limit wins: on a 1080 high screen bannerHalf is 162, which allows about
  // 23 pixels. The floor of 1 keeps cells visible on tiny screens.
  const float titleCell =
      std::max(1.0f, std::min(kTitleWidthShare * size.x / BlockLetters::Width(kTitle, 1.0f),
                              bannerHalf / BlockLetters::kGlyphHeight));
  const float hintCell = std::max(1.0f, titleCell * 0.35f);

  std::vector<OverlayRect> rects{
      {{0.0f, 0.0f}, size, kDim},
      {{0.0f, centre.y - bannerHalf}, {size.x, centre.y + bannerHalf}, kBanner}};
  const float titleHeight = titleCell * BlockLetters::kGlyphHeight;
  const auto title = BlockLetters::Layout(kTitle, {centre.x, centre.y + titleHeight * 0.3f},
                                          titleCell, kTitleColour);
  const auto hint =
      BlockLetters::Layout(kHint, {centre.x, centre.y - titleHeight * 0.9f}, hintCell, kHintColour);
  rects.insert(rects.end(), title.begin(), title.end());
  rects.insert(rects.end(), hint.begin(), hint.end());
  return rects;
}

}  // namespace jelly
