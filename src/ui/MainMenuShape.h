#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

namespace ui {
class FlowLayout;
class RectTransform;
}  // namespace ui

// Lays the main menu out for the screen's shape. On a tall screen the play button sits under
// the logo and the other screens wrap in rows along the bottom, below the showcase stage. On a
// wide screen there is no room under the stage: the screens stand in a column on each side of
// it and the play button moves below it. The worlds panel, opened over the menu, takes the
// screens' place: under the stage, which stays whole above it, on a tall screen; over the
// stage, covering it, on a wide one.
class MainMenuShape final : public Component {
 public:
  ui::RectTransform* logo = nullptr;
  ui::RectTransform* play = nullptr;
  // The worlds panel's frame, and the flow of its buttons.
  ui::RectTransform* worlds = nullptr;
  ui::FlowLayout* worldsFlow = nullptr;
  // The other screens' buttons, in a flow of buttons `buttonWidth` wide.
  ui::RectTransform* screens = nullptr;
  ui::FlowLayout* screensFlow = nullptr;
  float buttonWidth = 0.0f;

  void LateUpdate(float dt) override;

  // Places them for a screen of `size` pixels.
  void Apply(glm::ivec2 size);

 private:
  bool wide_ = false;
  bool placed_ = false;
};

}  // namespace jelly
