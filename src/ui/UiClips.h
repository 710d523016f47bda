#pragma once

#include "engine/ui/AnimationClip.h"

namespace jelly {

// The interface's standard motions: panels pop in with a short overshoot and shrink away,
// buttons appear, disappear and bounce when clicked. Every one is under half a second.
class UiClips {
 public:
  static constexpr const char* kAppear = "Appear";
  static constexpr const char* kDisappear = "Disappear";
  static constexpr const char* kButtonClick = "Button_Click_Anim";
  static constexpr const char* kButtonAppear = "Button_Appear_Anim";
  static constexpr const char* kButtonDisappear = "Button_Disappear_Anim";

  // A panel: scale 0.85 to 1 with a little overshoot, alpha 0 to 1, in 0.25 s.
  static ui::AnimationClip PanelAppear();
  // The reverse, quicker.
  static ui::AnimationClip PanelDisappear();
  static ui::AnimationClip ButtonClick();
  static ui::AnimationClip ButtonAppear();
  static ui::AnimationClip ButtonDisappear();
};

}  // namespace jelly
