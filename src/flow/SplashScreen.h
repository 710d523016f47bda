#pragma once

#include "engine/Component.h"

namespace jelly {

// The first scene: the logo for a moment, then the base scene with the game's services, which
// replaces it.
class SplashScreen final : public Component {
 public:
  // How long the logo shows, in seconds.
  static constexpr float kLogoSeconds = 1.0f;

  float logoSeconds = kLogoSeconds;

  void Start() override;
  // Loads "Base" in place of every loaded scene.
  void InitVorbel();

 private:
  Routine ShowLogo();
};

}  // namespace jelly
