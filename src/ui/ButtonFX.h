#pragma once

#include <string>

#include "engine/Component.h"

namespace jelly {

class SfxPlayer;
namespace ui {
class Animator;
class Button;
}  // namespace ui

// Gives an interface button its click sound and its three animations.
class ButtonFX final : public Component {
 public:
  // Adds the animator with the three clips and a ButtonFX to the button's object, and binds
  // Click() to the button.
  static ButtonFX& AddTo(ui::Button& button);

  void Awake() override;

  // Plays audioFx on the sound-effect player.
  void ButtonSound();
  // Each stops the current animation, plays its own and plays audioFx.
  void Click();
  void Appear();
  void Disappear();

  // Found when created (and again when it was not there yet).
  SfxPlayer* audioManager = nullptr;
  std::string audioFx = "AudioEvents/UI_Button";

 private:
  void PlayClip(const char* clip);
};

}  // namespace jelly
