#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace jelly {

class HorizontalScroll;
namespace ui {
class Animator;
}

// The moment a level opens on its button: a pause, a click, the burst of `unlockIcon`, and the
// list gliding to it before the lock goes.
class LevelButtonAnimation final : public Component {
 public:
  static constexpr float kDelay = 0.8f;
  static constexpr float kPoll = 0.1f;
  static constexpr const char* kClip = "Unlock";
  static constexpr const char* kSound = "AudioEvents/UI_Button";

  GameObject* lockIcon = nullptr;
  GameObject* unlockIcon = nullptr;
  // The list to bring the button into view on (may be null).
  HorizontalScroll* scroll = nullptr;

  void UnlockAnimation();
  bool running() const { return running_; }

 private:
  Routine Animate();

  bool running_ = false;
};

}  // namespace jelly
