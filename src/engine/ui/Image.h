#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace jelly::ui {

// A picture from the interface atlas, tinted by its colour (icons and frames are white, so the
// colour is theirs), or a plain rectangle when it names no sprite. Sliced pictures keep their
// borders at their own size and stretch their middle (nine-slice frames); filled ones show only
// the first `fillAmount` of their width or height (bars). A shadow is a darker copy drawn below.
class Image final : public Graphic {
 public:
  enum class Type : std::uint8_t { Simple, Sliced };
  enum class FillMethod : std::uint8_t { Horizontal, Vertical };

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  // Keeps the sprite's shape, centred in the rectangle.
  bool preserveAspect = false;
  // Canvas units per 1x pixel of the borders of a sliced sprite. Capsules (frames whose top and
  // bottom borders meet, such as pills) ignore it: their ends follow the element's short side.
  float borderScale = 1.0f;

  bool shadow = false;
  glm::vec2 shadowOffset{0.0f, -5.0f};
  glm::vec4 shadowColor{0.09f, 0.12f, 0.2f, 0.3f};

  // Names the sprite and picks nine-slice drawing when the sprite has borders.
  Image& SetSprite(std::string name, const SpriteAtlas& atlas);

  void Populate(const DrawContext& context, const LayoutNode& node) override;

  // A sprite (nine-sliced when it has borders) over `area` of an element, for drawing that has
  // no element of its own (the focus ring).
  static void DrawSprite(const DrawContext& context, std::string_view sprite, const Rect& area,
                         const Affine2& toScreen, const glm::vec4& color);
};

}  // namespace jelly::ui
