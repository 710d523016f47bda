#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/FontLibrary.h"

namespace jelly::ui {

enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
  FontWeight weight = FontWeight::Medium;
  int pixelSize = 22;
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool wrap = true;
  // Digits step by the face's widest digit, each centred in its step.
  bool tabularDigits = false;
  float lineSpacing = 1.0f;
};

// Text broken into lines and placed in a box, in whole pixels: the same numbers decide what is
// drawn and whether the text fits.
struct TextLayout {
  struct Placed {
    const Glyph* glyph;
    // The pen on the baseline, from the box's bottom-left corner.
    glm::vec2 pen;
  };

  std::vector<Placed> glyphs;
  // Widest line and the height from the first line's ascender to the last line's descender.
  glm::vec2 size{0.0f};
  int lineCount = 0;
  // A word wider than the box had to be broken inside.
  bool brokeWord = false;
  // The lines stay inside the box and no word was broken.
  bool fits = true;
  // Some character came from the fallback face.
  bool usedFallback = false;
  // The area the lines take, from the box's bottom-left corner.
  Rect extent;

  static TextLayout Build(FontLibrary& fonts, std::u32string_view text, const TextStyle& style,
                          glm::vec2 box);
};

}  // namespace jelly::ui
