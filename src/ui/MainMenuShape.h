#pragma once

#include <vector>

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
// it and the play button moves below it. The panels that open over the menu take the screens'
// place: under the stage, which stays whole above them, on a tall screen; over the stage,
// covering it through its whole turn, on a wide one.
class MainMenuShape final : public Component {
 public:
  ui::RectTransform* logo = nullptr;
  ui::RectTransform* play = nullptr;
  // The other screens' buttons, in a flow of buttons `buttonWidth` wide.
  ui::RectTransform* screens = nullptr;
  ui::FlowLayout* screensFlow = nullptr;
  float buttonWidth = 0.0f;

  // A panel that opens over the menu: its frame, sized for its content now, and the flow of its
  // buttons when it has one (centred in the frame when the frame grows).
  void AddPanel(ui::RectTransform& frame, ui::FlowLayout* flow);

  void LateUpdate(float dt) override;

  // Places them for a screen of `size` pixels.
  void Apply(glm::ivec2 size);

 private:
  struct Panel {
    ui::RectTransform* frame;
    ui::FlowLayout* flow;
    glm::vec2 size;
  };
  void Place(const Panel& panel, bool wide) const;

  std::vector<Panel> panels_;
  bool wide_ = false;
  bool placed_ = false;
};

}  // namespace jelly
