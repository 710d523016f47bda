#pragma once

#include <array>
#include <string>

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Animator;
class Image;
class Text;
}  // namespace ui

// The pause panel of a level: the three challenges (finishing, then the level's two) and the
// stars of this level already held.
class InGamePauseLogros final : public Component {
 public:
  // The held stars of the level `sceneName` names (the first run of digits in it), from the
  // live campaign record of its world; none held without one.
  static std::array<bool, 3> HeldStars(World& world, const std::string& sceneName);

  void Awake() override;

  // Writes the three challenge texts; a stage without challenges loses this panel behaviour.
  void UpdateLogrosText();
  void UpdateStars();
  void Show();
  void Hide();
  // Hides the panel; the end of its disappear animation calls it.
  void DisactivePausePanel();

  std::array<ui::Text*, 3> LogrosTextUI{};
  std::array<ui::Image*, 3> gemsContainer{};
  std::string gemsActiveSprite = "icon_star";
  std::string gemsDesactiveSprite;
  ui::Animator* animator = nullptr;
};

}  // namespace jelly
