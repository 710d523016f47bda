#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace jelly {

namespace ui {
class Text;
}  // namespace ui

// The result of one challenge, shown for a few seconds when its star on the level-complete
// screen is tapped. The stars share one label, so each keeps its own result and writes it
// there only when tapped.
class PopUpStartsInfo final : public Component {
 public:
  void OnEnable() override;

  void SetStarInfo(const std::string& infoStar);
  // Bound to tapping the star.
  void ShowInfo();

  // The label under the stars, shared by them.
  ui::Text* starInfo = nullptr;
  // Real seconds, so a paused game still hides it.
  float showTime = 5.0f;

 private:
  Routine HideLater();

  std::string result_;
  RoutineId hide_{};
};

}  // namespace jelly
