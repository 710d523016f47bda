#pragma once

namespace jelly {

class GameObject;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui

// The energy displays as screens place them: a pill with the count, the bar, the countdown and
// the recovery button (whose panel goes over `screen`), and the level-complete screen's button
// pictures that change when no energy is left.
class EnergyScreens {
 public:
  // The pill, anchored at the top left of `parent`.
  static GameObject& BuildEnergyDisplay(ui::RectTransform& parent, ui::RectTransform& screen);
  // The display at the top left of `safe`, and the next and repeat buttons' pictures.
  static void BuildLevelCompleteEnergy(ui::RectTransform& safe, ui::RectTransform& screen,
                                       ui::Button& next, ui::Button& repeat);
};

}  // namespace jelly
