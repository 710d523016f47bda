#include "flow/SplashScreen.h"

#include "engine/World.h"
#include "flow/SceneManager.h"
#include "flow/WorldScenes.h"

namespace jelly {

void SplashScreen::Start() {
  StartRoutine(ShowLogo());
}

Routine SplashScreen::ShowLogo() {
  // Real time: the logo stays as long on a slow first frame as on a fast one.
  co_await WaitRealSeconds{logoSeconds};
  InitVorbel();
}

void SplashScreen::InitVorbel() {
  SceneManager::Of(world()).LoadScene(world(), WorldScenes::kBase, LoadSceneMode::Single);
}

}  // namespace jelly
