#pragma once

#include <string>
#include <string_view>

#include "core/SceneLoader.h"
#include "engine/Routine.h"
#include "flow/SceneManager.h"
#include "flow/SingletonComponent.h"

namespace jelly {

namespace ui {
class AlphaGroup;
}

// The one way screens change: a black overlay fades in, the active content scene is unloaded,
// the new one is loaded on top of the base scene and made active, and the overlay fades out.
// A request made while a fade runs is dropped, so two quick taps switch only once.
class SceneControl final : public SingletonComponent<SceneControl>, public SceneLoader {
 public:
  static constexpr std::string_view kObjectName = "SceneControl";
  static constexpr std::string_view kCanvasName = "Persistance Canvas";
  static constexpr std::string_view kFadeImageName = "FadeImage";
  static constexpr int kSortingOrder = 1000;
  // Every screen change of the game takes this long each way.
  static constexpr float kFadeDuration = 0.5f;
  static constexpr float kStartFadeDuration = 1.0f;

  bool loadSceneOnStart = true;
  std::string startScene;
  // The black overlay's opacity and whether it swallows touches; built with the scene control.
  ui::AlphaGroup* faderCanvasGroup = nullptr;
  bool isFading = false;

  void LoadAsyncAdditiveWithFade(std::string_view newScene, float fadeDuration,
                                 LoadSceneMode loadScene = LoadSceneMode::Additive);
  // The next campaign level of the active level scene ("icelevels_3" leads to "icelevels_4").
  void LoadNextLevel();
  // Plain loads without a fade.
  void LoadScene(std::string_view name, LoadSceneMode mode);

  // SceneLoader, for the level controller.
  void LoadScene(std::string_view name, float fadeSeconds) override;
  std::string GetWorldSceneName() const override;

  // The overlay: its opacity (0 clear, 1 black) and whether it swallows input.
  float fadeAlpha() const;
  bool blocksInput() const;

 protected:
  void AwakeInstance() override;
  void DestroyInstance() override;

 private:
  Routine StartUp();
  Routine FadeAndSwitch(std::string newScene, float fadeDuration, LoadSceneMode mode);
  Routine Fade(float finalAlpha, float fadeDuration);

  void SetFade(float alpha);
  void SetBlocking(bool blocking);

  bool switching_ = false;
};

}  // namespace jelly
