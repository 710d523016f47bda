#include "flow/SplashScreen.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/AlphaGroup.h"
#include "flow/SceneManager.h"
#include "flow/WorldScenes.h"

namespace jelly {

namespace {

// A function rather than a lambda: a lambda's type has no linkage, which GCC refuses inside a
// coroutine's frame when the file is compiled in a batch with others.
float SecondsSince(const World& world, double since) {
  return static_cast<float>(world.realtimeSinceStartup() - since);
}

}  // namespace

void SplashScreen::Start() {
  StartRoutine(ShowLogo());
}

Routine SplashScreen::ShowLogo() {
  // Real time: the logo stays as long on a slow first frame as on a fast one.
  const double shown = world().realtimeSinceStartup();
  while (logo != nullptr && SecondsSince(world(), shown) < kFadeInSeconds) {
    const float t = SecondsSince(world(), shown) / kFadeInSeconds;
    logo->alpha = t * t * (3.0f - 2.0f * t);
    co_await NextFrame{};
  }
  if (logo != nullptr) {
    logo->alpha = 1.0f;
  }
  co_await WaitRealSeconds{std::max(0.0f, logoSeconds - SecondsSince(world(), shown))};
  InitVorbel();
}

void SplashScreen::InitVorbel() {
  SceneManager::Of(world()).LoadScene(world(), WorldScenes::kBase, LoadSceneMode::Additive);
}

}  // namespace jelly
