#include "flow/SplashScreen.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/AlphaGroup.h"
#include "flow/SceneManager.h"
#include "flow/WorldScenes.h"

namespace jelly {

void SplashScreen::Start() {
  StartRoutine(ShowLogo());
}

Routine SplashScreen::ShowLogo() {
  // Real time: the logo stays as long on a slow first frame as on a fast one.
  const double shown = world().realtimeSinceStartup();
  const auto elapsed = [this, shown] {
    return static_cast<float>(world().realtimeSinceStartup() - shown);
  };
  while (logo != nullptr && elapsed() < kFadeInSeconds) {
    const float t = elapsed() / kFadeInSeconds;
    logo->alpha = t * t * (3.0f - 2.0f * t);
    co_await NextFrame{};
  }
  if (logo != nullptr) {
    logo->alpha = 1.0f;
  }
  co_await WaitRealSeconds{std::max(0.0f, logoSeconds - elapsed())};
  InitVorbel();
}

void SplashScreen::InitVorbel() {
  SceneManager::Of(world()).LoadScene(world(), WorldScenes::kBase, LoadSceneMode::Additive);
}

}  // namespace jelly
