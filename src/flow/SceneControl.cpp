#include "flow/SceneControl.h"

#include <charconv>
#include <cmath>

#include "core/LevelServices.h"
#include "flow/CurrentWorldInterface.h"
#include "flow/SceneRegistry.h"

namespace jelly {

namespace {

// Opacities this close count as reached.
constexpr float kAlphaTolerance = 1e-3f;

}  // namespace

void SceneControl::AwakeInstance() {
  GameObject& canvas = world().CreateObject(std::string(kCanvasName), &transform());
  world().CreateObject(std::string(kFadeImageName), &canvas.transform());
  world().context().Get<LevelServices>().scenes = this;
  StartRoutine(StartUp());
}

void SceneControl::DestroyInstance() {
  LevelServices& services = world().context().Get<LevelServices>();
  if (services.scenes == this) {
    services.scenes = nullptr;
  }
}

Routine SceneControl::StartUp() {
  if (!loadSceneOnStart) {
    co_return;
  }
  // The stage data may set the fields after the object is built: read them a frame later.
  co_await NextFrame{};
  if (!loadSceneOnStart) {
    co_return;
  }
  fadeAlpha_ = 1.0f;
  SceneManager& scenes = SceneManager::Of(world());
  if (scenes.LoadScene(world(), startScene, LoadSceneMode::Additive)) {
    scenes.SetActiveScene(scenes.LastLoadedScene());
  }
  co_await Fade(0.0f, kStartFadeDuration);
}

void SceneControl::LoadAsyncAdditiveWithFade(std::string_view newScene, float fadeDuration,
                                             LoadSceneMode loadScene) {
  if (isFading) {
    return;
  }
  StartRoutine(FadeAndSwitch(std::string(newScene), fadeDuration, loadScene));
}

Routine SceneControl::FadeAndSwitch(std::string newScene, float fadeDuration, LoadSceneMode mode) {
  // The fade counts as running from the first frame to the last, the switch between the two
  // fades included, so no other request slips in while the screen is black.
  switching_ = true;
  co_await Fade(1.0f, fadeDuration);
  World& game = world();
  SceneManager& scenes = SceneManager::Of(game);
  if (!SceneRegistry::Of(game).Has(newScene)) {
    // The screen stays as it was: nothing is unloaded for a scene that cannot come.
    game.log().Error(SceneManager::UnknownScene(newScene));
  } else {
    if (scenes.sceneCount() > 1) {
      scenes.UnloadScene(game, scenes.activeScene());
      co_await NextFrame{};
    }
    scenes.LoadScene(game, newScene, mode);
    co_await NextFrame{};
    scenes.SetActiveScene(scenes.LastLoadedScene());
  }
  switching_ = false;
  co_await Fade(0.0f, fadeDuration);
}

Routine SceneControl::Fade(float finalAlpha, float fadeDuration) {
  isFading = true;
  blocksInput_ = true;
  const float speed = fadeDuration > 0.0f ? std::abs(fadeAlpha_ - finalAlpha) / fadeDuration : 0.0f;
  while (std::abs(fadeAlpha_ - finalAlpha) > kAlphaTolerance) {
    // Real frame time: a paused level still fades out.
    const float step = speed > 0.0f ? speed * world().unscaledDeltaTime() : 1.0f;
    fadeAlpha_ = fadeAlpha_ < finalAlpha ? std::min(finalAlpha, fadeAlpha_ + step)
                                         : std::max(finalAlpha, fadeAlpha_ - step);
    co_await NextFrame{};
  }
  fadeAlpha_ = finalAlpha;
  if (!switching_) {
    isFading = false;
    blocksInput_ = false;
  }
}

void SceneControl::LoadNextLevel() {
  const std::string& active = SceneManager::Of(world()).activeScene();
  const std::size_t first = active.find('_');
  const std::string_view rest =
      first == std::string::npos ? std::string_view() : std::string_view(active).substr(first + 1);
  const std::string_view digits = rest.substr(0, rest.find('_'));
  int number = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    world().log().Error("Error parser lvl!");
    return;
  }
  LoadAsyncAdditiveWithFade(active.substr(0, first) + "_" + std::to_string(number + 1),
                            kFadeDuration);
}

void SceneControl::LoadScene(std::string_view name, LoadSceneMode mode) {
  SceneManager::Of(world()).LoadScene(world(), name, mode);
}

void SceneControl::LoadScene(std::string_view name, float fadeSeconds) {
  LoadAsyncAdditiveWithFade(name, fadeSeconds);
}

std::string SceneControl::GetWorldSceneName() const {
  return CurrentWorldInterface::GetWorldSceneName(world());
}

}  // namespace jelly
