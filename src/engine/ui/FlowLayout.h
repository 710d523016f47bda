#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/ui/Geometry.h"

namespace jelly::ui {

class FontLibrary;
class RectTransform;

// Places the element's active children left to right in rows from the top, starting a new row
// when the next child would not fit, each row aligned as asked. Children keep their own size
// (`sizeDelta`, at most the inner width), or take the whole inner width with `stretchWidth` (a
// vertical stack). With
// `fitHeight` the element grows or shrinks to its content, so flows nest: a stack of rows that
// wrap fits any screen shape. With `fitText`, a child that is a text takes the height of its
// lines wrapped at the child's width: a stack of headings and paragraphs of any length.
class FlowLayout final : public Component {
 public:
  enum class Align : std::uint8_t { Left, Center, Right };

  bool UsesFrameHooks() const override { return false; }

  glm::vec2 spacing{12.0f};
  // Left, top, right, bottom.
  glm::vec4 padding{0.0f};
  Align align = Align::Center;
  bool stretchWidth = false;
  bool fitHeight = false;
  bool fitText = false;

  // What texts are measured with: the fonts and the canvas's pixels per unit.
  struct Measure {
    FontLibrary& fonts;
    float canvasScale;
  };

  // The height the content takes at `width` units wide.
  float PreferredHeight(float width, const Measure& measure);
  // Sets the children's anchors and offsets for the element's rectangle `rect`; with
  // `fitHeight`, also the element's own height (kept at its top edge) first.
  void Arrange(RectTransform& self, const Measure& measure);

 private:
  // Runs the flow at `width`; places children when `place` is set. Returns the content height.
  float Flow(float width, bool place, const Measure& measure);
};

}  // namespace jelly::ui
