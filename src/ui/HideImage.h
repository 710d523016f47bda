#pragma once

#include <string>

#include "engine/Component.h"

namespace jelly {

class TimerText;
namespace ui {
class Image;
class Text;
}  // namespace ui

// On the level-complete screen: with no energy left, the next and repeat buttons show the video
// picture and a countdown to the next unit shows; otherwise their own pictures. Only pictures
// change: the buttons stay pressable.
class HideImage final : public Component {
 public:
  void OnEnable() override;
  void Update(float dt) override;

  void CheckEnergy();
  void TimerVisible(bool visible);
  void EnableButtons(bool enable);

  ui::Image* nextLevelButton = nullptr;
  ui::Image* resetButton = nullptr;
  std::string claqueta = "icon_video";
  std::string nextLevelImage = "icon_next";
  std::string repeatLevelImage = "icon_restart";
  // Its own picture, and its first child's text and countdown.
  ui::Image* picture = nullptr;
  ui::Text* timerLabel = nullptr;
  TimerText* timer = nullptr;
};

}  // namespace jelly
