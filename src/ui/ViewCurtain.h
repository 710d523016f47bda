#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Image;
class RectTransform;
}  // namespace ui

// A curtain over the whole screen with a round hole that lets the stage through: the intro's
// circle that opens the view. The hole follows the scale of `circle`; its edge is drawn in thin
// rows with a soft ring over it.
class ViewCurtain final : public Component {
 public:
  // Rows the curtain is cut into; enough that the steps hide under the ring.
  static constexpr int kRows = 160;
  // The hole's radius at scale 1, as a share of the screen's long side.
  static constexpr float kRadiusPerScale = 0.5f;

  void Start() override;
  void LateUpdate(float dt) override;

  // The element whose scale is the hole's size (0 closed).
  ui::RectTransform* circle = nullptr;
  // The hole's centre as fractions of the screen (0, 0 the bottom left).
  glm::vec2 centre{0.5f};
  glm::vec4 color{0.18f, 0.227f, 0.29f, 1.0f};

 private:
  std::vector<ui::RectTransform*> rows_;
  ui::RectTransform* ring_ = nullptr;
};

}  // namespace jelly
