#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace jelly::ui {

// A text in its element's rectangle: UTF-8, a size in canvas units, alignment, wrapping, and
// "best fit" (the largest size from `fontSize` down to `bestFitMinSize` at which it fits). It
// lays out in whole pixels at the canvas's scale, so it is crisp at any resolution, and lays
// out again only when something it depends on changed.
class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 22.0f;
  FontWeight weight = FontWeight::Medium;
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool wrap = true;
  bool bestFit = false;
  float bestFitMinSize = 10.0f;
  bool tabularDigits = false;
  float lineSpacing = 1.0f;

  // The layout at `canvasScale` pixels per unit in a box of `box` units (what is drawn).
  const TextLayout& Layout(FontLibrary& fonts, float canvasScale, glm::vec2 box);
  // The pixel size the last layout used (the fitted one under best fit).
  int pixelSize() const { return key_.pixelSize; }
  // The height in units its lines take wrapped at `width` units, at `fontSize` (what a stack
  // that fits its texts gives it). Remembered until the text, its style or the width change.
  float PreferredHeight(FontLibrary& fonts, float canvasScale, float width);

  void Populate(const DrawContext& context, const LayoutNode& node) override;

 private:
  TextLayout Fit(FontLibrary& fonts, const std::u32string& codepoints, float canvasScale,
                 glm::vec2 boxPixels, int& chosen) const;

  struct Key {
    std::string text;
    float fontSize = 0.0f;
    float minSize = 0.0f;
    float scale = 0.0f;
    glm::vec2 box{-1.0f};
    TextStyle style;
    bool bestFit = false;
    int pixelSize = 0;
  };
  bool Changed(const Key& key, float canvasScale, glm::vec2 boxPixels) const;
  Key KeyFor(float canvasScale, glm::vec2 boxPixels) const;

  Key key_;
  TextLayout layout_;
  Key measured_;
  float measuredHeight_ = 0.0f;
};

}  // namespace jelly::ui
