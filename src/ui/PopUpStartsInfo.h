#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace jelly {

namespace ui {
class Text;
}  // namespace ui

// The result of one challenge, shown for a few seconds when its star on the level-complete
// screen is tapped.
class PopUpStartsInfo final : public Component {
 public:
  void OnEnable() override;

  void SetStarInfo(const std::string& infoStar);
  // Bound to tapping the star.
  void ShowInfo();

  ui::Text* starInfo = nullptr;
  // Real seconds, so a paused game still hides it.
  float showTime = 5.0f;

 private:
  Routine HideLater();
};

}  // namespace jelly
