/*
 * Draws text without a font, as filled rectangles taken from a table of cell patterns. Layout
 * centres the text with Width, then goes through characters, rows and runs of lit cells. Both must
 * use the same advance per character, or the text drifts off centre.
 */
#include "app/BlockLetters.h"

#include <array>
#include <map>

namespace jelly {

namespace {

using Glyph = std::array<std::string_view, BlockLetters::kGlyphHeight>;

// Top row first; '#' is a lit cell.
const std::map<char, Glyph>& Glyphs() {
  static const std::map<char, Glyph> glyphs{
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
      {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
      {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
      {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
      {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
      {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
      {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
  };
  return glyphs;
}

}  // namespace

// The last character has no gap after it, so n characters span n * kAdvance - 1 cells. Empty text
// is handled apart, as the formula would give minus one cell.
float BlockLetters::Width(std::string_view text, float cell) {
  return text.empty() ? 0.0f
                      : cell * static_cast<float>(kAdvance * static_cast<int>(text.size()) - 1);
}

std::vector<OverlayRect> BlockLetters::Layout(std::string_view text, glm::vec2 centre, float cell,
                                              const glm::vec4& color) {
  std::vector<OverlayRect> rects;
  const glm::vec2 origin = centre - glm::vec2(Width(text, cell), kGlyphHeight * cell) * 0.5f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto glyph = Glyphs().find(text[i]);
    // A character without a glyph, such as a space or a lower-case letter, draws nothing but keeps
    // its place, since left is computed from i.
    if (glyph == Glyphs().end()) {
      continue;
    }
    const float left = origin.x + static_cast<float>(i * kAdvance) * cell;
    for (int row = 0; row < kGlyphHeight; ++row) {
      const std::string_view cells = glyph->second[static_cast<std::size_t>(row)];
      // Rows are stored top first while y grows upwards, so row 0 gets the highest bottom edge.
      const float bottom = origin.y + static_cast<float>(kGlyphHeight - 1 - row) * cell;
      // One rectangle per run of lit cells.
      for (std::size_t start = cells.find('#'); start != std::string_view::npos;) {
        // In "##.##" the first run is 0 to 2 and the next starts at 3. No dot follows that one, so
        // find gives npos and the min cuts it to 5.
        const std::size_t end = std::min(cells.find('.', start), cells.size());
        rects.push_back({{left + static_cast<float>(start) * cell, bottom},
                         {left + static_cast<float>(end) * cell, bottom + cell},
                         color});
        start = cells.find('#', end);
      }
    }
  }
  return rects;
}

}  // namespace jelly
