#pragma once

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Animator;
class Text;
}  // namespace ui

// The star total of the level-complete screen: it starts at the stars held before this run and
// counts each flying star that lands on it, with a little bounce.
class TotalStarsText final : public Component {
 public:
  void OnEnable() override;

  void AddStarToCounterText();

  ui::Text* totalStarsText = nullptr;
  ui::Animator* animationAddStar = nullptr;
  int totalStars = 0;

 private:
  void Show();
};

}  // namespace jelly
