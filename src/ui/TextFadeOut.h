#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Text;
}

// A text that fades away on its own: something else (an animation of its owner) raises its
// alpha; once it has shown for `delay` seconds it loses 0.05 of alpha a frame.
class TextFadeOut final : public Component {
 public:
  void Awake() override;
  void Update(float dt) override;

  ui::Text* text = nullptr;
  glm::vec4 textColor{1.0f};
  float counter = 0.0f;
  float delay = 1.0f;
};

}  // namespace jelly
