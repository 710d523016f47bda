#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/ui/Geometry.h"

namespace jelly::ui {

// Where an interface element sits inside its parent, in canvas units (y up):
//   the anchors are fractions of the parent's rectangle (min and max corners);
//   the offsets move the element's corners away from the anchor corners;
//   the pivot is the fraction of the element's own rectangle it scales about.
// "Anchors (0, 0) to (1, 1), pivot (0, 0), offsets 0" fills the parent. The object's transform
// adds its local position (x, y) after layout and its local scale (x, y) about the pivot, so
// animations move and scale elements without touching their layout.
class RectTransform final : public Component {
 public:
  bool UsesFrameHooks() const override { return false; }

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 offsetMin{0.0f};
  glm::vec2 offsetMax{0.0f};
  // A multiplier on the scale that belongs to the pressed look of buttons (their squash).
  glm::vec2 pressScale{1.0f};

  // Anchors (0, 0) to (1, 1) and offsets 0.
  RectTransform& Fill();
  RectTransform& SetAnchors(glm::vec2 min, glm::vec2 max);
  // Both anchors at one point: the element keeps a fixed size.
  RectTransform& SetAnchor(glm::vec2 point) { return SetAnchors(point, point); }
  RectTransform& SetPivot(glm::vec2 p);

  // Size beyond the anchors' span (the size itself when both anchors are one point).
  glm::vec2 sizeDelta() const { return offsetMax - offsetMin; }
  RectTransform& SetSizeDelta(glm::vec2 size);
  // The pivot's place relative to the anchors' reference point.
  glm::vec2 anchoredPosition() const;
  RectTransform& SetAnchoredPosition(glm::vec2 position);

  // --- Results of the last layout ---
  // The element's rectangle in its own units, the pivot at the origin.
  const Rect& rect() const { return rect_; }
  // From its own units to screen pixels.
  const Affine2& toScreen() const { return toScreen_; }
  Rect screenRect() const { return toScreen_.Apply(rect_); }
  // The screen rectangle without the element's own pressed squash: touches are tested against
  // it, so a press near the edge still ends on the button it began on.
  const Rect& hitRect() const { return hitRect_; }

  // Places the element inside `parentRect` (the parent's own units) whose units reach the
  // screen through `parentToScreen`.
  void Layout(const Rect& parentRect, const Affine2& parentToScreen);

 private:
  Rect rect_;
  Affine2 toScreen_;
  Rect hitRect_;
};

}  // namespace jelly::ui
