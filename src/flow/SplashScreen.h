#pragma once

#include "engine/Component.h"

namespace jelly {

namespace ui {
class AlphaGroup;
}

// The first scene: the logo for a moment, then the base scene with the game's services. The logo
// rises out of the backdrop, so the splash's first frame is the backdrop alone and is up before
// anything of the interface has to be drawn; it leaves under the base scene's first fade to
// black, so the hand-over to the menu is one fade.
class SplashScreen final : public Component {
 public:
  // How long the logo shows, in seconds, its fade-in included.
  static constexpr float kLogoSeconds = 1.0f;
  // How long the logo takes to come up from nothing.
  static constexpr float kFadeInSeconds = 0.3f;

  float logoSeconds = kLogoSeconds;
  // The logo's group, faded in from fully clear.
  ui::AlphaGroup* logo = nullptr;

  void Start() override;
  // Loads "Base" beside the splash, which stays the active scene: the first screen change fades
  // the logo out with the backdrop and unloads the splash once the screen is black.
  void InitVorbel();

 private:
  Routine ShowLogo();
};

}  // namespace jelly
