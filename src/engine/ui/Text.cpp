/*
 * Lays out a string in screen pixels and emits one quad per visible glyph. Populate asks Layout
 * for the glyphs, and Layout calls Fit only when its stored key no longer matches the text, style,
 * scale or box. PreferredHeight keeps a second key and result, so measuring for a stack does not
 * throw away the drawn layout.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace jelly::ui {

namespace {

int ToPixels(float units, float scale) {
  return std::max(1, static_cast<int>(std::lround(units * scale)));
}

// Leaves out pixelSize, because the keys track fontSize and scale instead. A new style field has
// to be compared here too, or a change to it would keep the old layout.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.weight == b.weight && a.horizontal == b.horizontal && a.vertical == b.vertical &&
         a.wrap == b.wrap && a.tabularDigits == b.tabularDigits && a.lineSpacing == b.lineSpacing;
}

}  // namespace

TextLayout Text::Fit(FontLibrary& fonts, const std::u32string& codepoints, float canvasScale,
                     glm::vec2 boxPixels, int& chosen) const {
  TextStyle style{
      weight,     ToPixels(fontSize, canvasScale), horizontal, vertical, wrap, tabularDigits,
      lineSpacing};
  if (!bestFit) {
    chosen = style.pixelSize;
    return TextLayout::Build(fonts, codepoints, style, boxPixels);
  }
  // The largest size that fits; the smallest allowed when none does.
  int low = std::min(ToPixels(bestFitMinSize, canvasScale), style.pixelSize);
  int high = style.pixelSize;
  style.pixelSize = high;
  TextLayout best = TextLayout::Build(fonts, codepoints, style, boxPixels);
  // A binary search, which relies on smaller sizes fitting whenever a larger one does. From 10 to
  // 22 with 22 too big, it tries 15; if that fits, it tries 18, and so on. `found` starts at the
  // minimum, so that size is used when nothing fits.
  if (!best.fits && low < high) {
    int found = low;
    --high;
    while (low <= high) {
      const int mid = (low + high) / 2;
      style.pixelSize = mid;
      if (TextLayout::Build(fonts, codepoints, style, boxPixels).fits) {
        found = mid;
        low = mid + 1;
      } else {
        high = mid - 1;
      }
    }
    // The last size tried may not be the one found, so the text is laid out once more.
    style.pixelSize = found;
    best = TextLayout::Build(fonts, codepoints, style, boxPixels);
  }
  chosen = style.pixelSize;
  return best;
}

bool Text::Changed(const Key& key, float canvasScale, glm::vec2 boxPixels) const {
  const TextStyle style{weight, 0, horizontal, vertical, wrap, tabularDigits, lineSpacing};
  return key.text != text || key.fontSize != fontSize || key.minSize != bestFitMinSize ||
         key.scale != canvasScale || key.box != boxPixels || key.bestFit != bestFit ||
         !SameStyle(key.style, style);
}

Text::Key Text::KeyFor(float canvasScale, glm::vec2 boxPixels) const {
  const TextStyle style{weight, 0, horizontal, vertical, wrap, tabularDigits, lineSpacing};
  return {text, fontSize, bestFitMinSize, canvasScale, boxPixels, style, bestFit, 0};
}

const TextLayout& Text::Layout(FontLibrary& fonts, float canvasScale, glm::vec2 box) {
  const glm::vec2 boxPixels = box * canvasScale;
  if (Changed(key_, canvasScale, boxPixels)) {
    // The key has to be stored first: KeyFor sets its pixelSize to 0, and Fit then writes the
    // chosen size into it.
    key_ = KeyFor(canvasScale, boxPixels);
    layout_ = Fit(fonts, DecodeUtf8(text), canvasScale, boxPixels, key_.pixelSize);
  }
  return layout_;
}

float Text::PreferredHeight(FontLibrary& fonts, float canvasScale, float width) {
  // As tall as any text can be: only the width breaks the lines.
  const glm::vec2 boxPixels(width * canvasScale, 1.0e6f);
  if (Changed(measured_, canvasScale, boxPixels)) {
    measured_ = KeyFor(canvasScale, boxPixels);
    const TextStyle style{
        weight,     ToPixels(fontSize, canvasScale), horizontal, vertical, wrap, tabularDigits,
        lineSpacing};
    const TextLayout laid = TextLayout::Build(fonts, DecodeUtf8(text), style, boxPixels);
    // A pixel to spare, so that the box drawn at this height holds the lines after rounding.
    measuredHeight_ = (std::ceil(laid.size.y) + 1.0f) / canvasScale;
  }
  return measuredHeight_;
}

void Text::Populate(const DrawContext& context, const LayoutNode& node) {
  if (node.rect == nullptr || text.empty()) {
    return;
  }
  const Rect& r = node.rect->rect();
  const float scale = node.canvasScale;
  const TextLayout& laid = Layout(context.fonts, scale, r.size());
  const Affine2& toScreen = node.rect->toScreen();
  // What animation adds to the canvas scale: 1.9 on screen over a canvas scale of 2 gives 0.95.
  // The glyph quads stretch by it, so the text is not laid out again on each animated frame.
  const glm::vec2 ratio = toScreen.scale / scale;
  glm::vec2 origin = toScreen.Apply(r.min);
  // At rest (no animation scaling it) every glyph lands on whole pixels.
  if (std::abs(ratio.x - 1.0f) < 1e-4f && std::abs(ratio.y - 1.0f) < 1e-4f) {
    origin = glm::round(origin);
  }
  const glm::vec4 drawn = DrawnColor(node);
  for (const TextLayout::Placed& p : laid.glyphs) {
    const Glyph& g = *p.glyph;
    // The pen sits on the baseline with y up, and bearing.y reaches the glyph's top, so
    // subtracting the height gives its lower left corner.
    const glm::vec2 corner = p.pen + glm::vec2(g.bearing.x, g.bearing.y - g.size.y);
    const glm::vec2 min = origin + corner * ratio;
    context.mesh.AddQuad(GlyphPageTexture(g.page), {min, min + glm::vec2(g.size) * ratio}, g.uv,
                         drawn);
  }
}

}  // namespace jelly::ui
