#pragma once

#include <glm/glm.hpp>

#include "engine/ui/Selectable.h"

namespace jelly::ui {

class RectTransform;

// A viewport (give it a RectMask and a clear image to catch touches) over taller or wider
// `content`. A finger dragged more than a few units across it scrolls it, even when the drag
// began on a button inside, and the button is then not pressed; the content glides on and
// stops at its ends. The mouse wheel scrolls it too.
class ScrollArea final : public Selectable {
 public:
  RectTransform* content = nullptr;
  bool vertical = true;
  bool horizontal = false;
  // Share of the glide speed kept after one second.
  float deceleration = 0.05f;
  // Canvas units per wheel step.
  float wheelStep = 60.0f;

  bool Navigable() const override { return false; }

  // How far the content is scrolled: x to the left, y upwards (0 shows its top-left).
  glm::vec2 scroll() const { return scroll_; }
  void SetScroll(glm::vec2 scroll);
  // The furthest it can scroll.
  glm::vec2 Limit() const;

  void BeginDrag();
  // Screen pixels the finger moved.
  void DragBy(glm::vec2 pixels);
  void EndDrag();
  void Wheel(float steps);

  void Update(float dt) override;

 private:
  float UnitsPerPixel() const;

  glm::vec2 scroll_{0.0f};
  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
};

}  // namespace jelly::ui
