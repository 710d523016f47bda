#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/LayoutNode.h"

namespace jelly::ui {

// Something an interface element draws: a picture or a text. It fills its element's rectangle.
class Graphic : public Component {
 public:
  bool UsesFrameHooks() const override { return false; }

  // Straight alpha.
  glm::vec4 color{1.0f};
  // Touches stop at it (and reach the buttons it belongs to).
  bool raycastTarget = true;
  // The look a button's state gives it (hover, pressed, disabled), on top of `color`.
  glm::vec4 tint{1.0f};

  float alpha() const { return color.w; }
  void SetAlpha(float a) { color.w = a; }

  // Adds its quads for `node`, whose layout is current.
  virtual void Populate(const DrawContext& context, const LayoutNode& node) = 0;

 protected:
  glm::vec4 DrawnColor(const LayoutNode& node) const {
    glm::vec4 c = color * tint;
    c.w *= node.alpha;
    return c;
  }
};

}  // namespace jelly::ui
