#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "render/OverlayRect.h"

namespace jelly {

// Text drawn as blocks: a small built-in 5 x 7 capital font, each lit cell a rectangle. Enough
// for the few words shown before there is a text system; characters it lacks show as blanks.
class BlockLetters {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;
  // Cells from one glyph to the next.
  static constexpr int kAdvance = kGlyphWidth + 1;

  // Width in pixels of `text` drawn with cells of `cell` pixels.
  static float Width(std::string_view text, float cell);
  // The rectangles of `text` centred on `centre`.
  static std::vector<OverlayRect> Layout(std::string_view text, glm::vec2 centre, float cell,
                                         const glm::vec4& color);
};

}  // namespace jelly
