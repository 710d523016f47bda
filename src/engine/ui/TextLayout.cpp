/*
 * Breaks text into lines, then places each glyph in a box whose origin is its lower left corner, y
 * up. The first pass only records line ranges; the second measures them, aligns them and sets pens
 * from the top line down. Both passes take the same advances, so a line is drawn as wide as it was
 * measured.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>

namespace jelly::ui {

namespace {

// A half-open range of the text; the newline or space that ended the line is outside it.
struct Line {
  std::size_t begin;
  std::size_t end;
};

bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

}  // namespace

TextLayout TextLayout::Build(FontLibrary& fonts, std::u32string_view text, const TextStyle& style,
                             glm::vec2 box) {
  TextLayout out;
  const int size = style.pixelSize;
  const FontMetrics& metrics = fonts.Metrics(style.weight, size);
  const auto advance = [&](char32_t c) {
    if (style.tabularDigits && IsDigit(c)) {
      return metrics.digitAdvance;
    }
    return fonts.GetGlyph(style.weight, size, c).advance;
  };
  // Width of [begin, end) without its trailing spaces.
  const auto width = [&](std::size_t begin, std::size_t end) {
    while (end > begin && text[end - 1] == U' ') {
      --end;
    }
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
      w += advance(text[i]);
    }
    return w;
  };

  std::vector<Line> lines;
  std::size_t lineStart = 0;
  std::size_t lastSpace = std::u32string_view::npos;
  float x = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\n') {
      lines.push_back({lineStart, i});
      lineStart = i + 1;
      lastSpace = std::u32string_view::npos;
      x = 0.0f;
      continue;
    }
    const float a = advance(c);
    // A space never starts a new line, so it may hang past the edge. Requiring i > lineStart gives
    // each line at least one character, even in a box narrower than a glyph.
    if (style.wrap && c != U' ' && i > lineStart && x + a > box.x + 0.01f) {
      if (lastSpace != std::u32string_view::npos) {
        lines.push_back({lineStart, lastSpace});
        lineStart = lastSpace + 1;
        // Characters since the space are already on the new line. With advance 10 and box 45, "aa
        // bbb" breaks at the second b, and x restarts at 10 for the first.
        x = width(lineStart, i);
      } else {
        lines.push_back({lineStart, i});
        lineStart = i;
        x = 0.0f;
        out.brokeWord = true;
      }
      lastSpace = std::u32string_view::npos;
    }
    if (c == U' ') {
      lastSpace = i;
    }
    x += a;
  }
  // Added even when empty, so there is at least one line and the size() - 1 below cannot wrap
  // around.
  lines.push_back({lineStart, text.size()});

  const float lineHeight = std::round(metrics.lineHeight * style.lineSpacing);
  const float ascender = std::round(metrics.ascender);
  const float descender = std::round(metrics.descender);
  out.lineCount = static_cast<int>(lines.size());
  out.size.y = ascender - descender + lineHeight * static_cast<float>(lines.size() - 1);
  float top = box.y;
  if (style.vertical == VerticalAlign::Middle) {
    // Top is measured from the bottom of the box: height 60 in a box of 100 gives 80, leaving 20
    // on both sides.
    top = std::round((box.y + out.size.y) * 0.5f);
  } else if (style.vertical == VerticalAlign::Bottom) {
    top = out.size.y;
  }
  float baseline = top - ascender;
  // Ends as the smallest pen, which is negative when a centred or right-aligned line is wider than
  // the box.
  float left = box.x;
  for (const Line& line : lines) {
    const float w = width(line.begin, line.end);
    out.size.x = std::max(out.size.x, w);
    float pen = 0.0f;
    if (style.horizontal == HorizontalAlign::Center) {
      pen = std::round((box.x - w) * 0.5f);
    } else if (style.horizontal == HorizontalAlign::Right) {
      pen = std::round(box.x - w);
    }
    left = std::min(left, pen);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const char32_t c = text[i];
      const Glyph& glyph = fonts.GetGlyph(style.weight, size, c);
      out.usedFallback = out.usedFallback || glyph.fallback;
      float a = glyph.advance;
      float shift = 0.0f;
      if (style.tabularDigits && IsDigit(c)) {
        a = metrics.digitAdvance;
        // Centres the digit in the shared digit width: an advance of 8 in a cell of 12 shifts by
        // 2.
        shift = std::round((a - glyph.advance) * 0.5f);
      }
      if (glyph.page >= 0) {
        // Keeps a pointer into the font library, so the glyph has to outlive this layout.
        out.glyphs.push_back({&glyph, {pen + shift, baseline}});
      }
      pen += a;
    }
    baseline -= lineHeight;
  }
  out.extent = {{left, top - out.size.y}, {left + out.size.x, top}};
  constexpr float kSlack = 0.01f;
  // A split word counts as not fitting, which makes best fit try a smaller size.
  out.fits = !out.brokeWord && out.size.x <= box.x + kSlack && out.size.y <= box.y + kSlack;
  return out;
}

}  // namespace jelly::ui
