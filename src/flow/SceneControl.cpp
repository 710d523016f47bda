/*
 * Switches scenes behind a black overlay that this object builds for itself.
 * LoadAsyncAdditiveWithFade starts FadeAndSwitch, which fades to black, swaps the active scene
 * over several frames and fades back in. While isFading is set further requests are dropped, and
 * switching_ keeps it set between the two fades. The LoadScene overload that takes a mode goes
 * straight to SceneManager, past both flags.
 */
#include "flow/SceneControl.h"

#include <charconv>
#include <cmath>

#include "core/LevelServices.h"
#include "engine/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "flow/CurrentWorldInterface.h"
#include "flow/SceneRegistry.h"
#include "ui/PopUpDialogTimmer.h"

namespace jelly {

namespace {

// Opacities this close count as reached.
constexpr float kAlphaTolerance = 1e-3f;
// Fully opaque, because the AlphaGroup's alpha does the fading.
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void SceneControl::AwakeInstance() {
  // Above every screen, scaled with it; the image stretched over all of it.
  ui::Canvas& canvas = ui::Widgets::CreateCanvas(world(), std::string(kCanvasName), kSortingOrder);
  canvas.transform().SetParent(&transform());
  ui::Image& image = ui::Widgets::CreateImage(ui::Widgets::RectOf(canvas.gameObject()),
                                              std::string(kFadeImageName), "", kBlack);
  ui::Widgets::RectOf(image.gameObject()).Fill().SetPivot({0.0f, 0.0f});
  faderCanvasGroup = &image.gameObject().AddComponent<ui::AlphaGroup>();
  // The group has to exist by now, since SetFade and SetBlocking do nothing without it. Clear and
  // not blocking, the overlay ends up inactive.
  SetFade(0.0f);
  SetBlocking(false);
  world().context().Get<LevelServices>().scenes = this;
  StartRoutine(StartUp());
}

void SceneControl::DestroyInstance() {
  LevelServices& services = world().context().Get<LevelServices>();
  // Cleared only while it still points here, so another instance that has registered since stays
  // in place.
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
  // The flag can be turned off during that frame, but not on: if false at the first test, the
  // routine has already ended.
  if (!loadSceneOnStart) {
    co_return;
  }
  // Black at once, so the first scene is built out of sight.
  SetFade(1.0f);
  SceneManager& scenes = SceneManager::Of(world());
  // If the load fails the active scene is left alone, and the fade below still clears the screen.
  if (scenes.LoadScene(world(), startScene, LoadSceneMode::Additive)) {
    scenes.SetActiveScene(scenes.LastLoadedScene());
  }
  co_await Fade(0.0f, kStartFadeDuration);
}

void SceneControl::LoadAsyncAdditiveWithFade(std::string_view newScene, float fadeDuration,
                                             LoadSceneMode loadScene) {
  // The pop-up closes even when the request is then dropped because a fade is running.
  if (PopUpDialogTimmer* popUp = PopUpDialogTimmer::Find(world());
      popUp != nullptr && popUp->isActive()) {
    popUp->ClosePopUp();
  }
  if (isFading) {
    return;
  }
  // The name is copied into a string because the routine outlives this call and the view's text
  // may not.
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
    // A sole scene is kept; with more than one loaded, the active one goes, and a frame passes
    // before the new one is loaded.
    if (scenes.sceneCount() > 1) {
      scenes.UnloadScene(game, scenes.activeScene());
      co_await NextFrame{};
    }
    scenes.LoadScene(game, newScene, mode);
    co_await NextFrame{};
    scenes.SetActiveScene(scenes.LastLoadedScene());
  }
  // Cleared before the last fade, so that Fade itself resets isFading and the blocking; otherwise
  // input would stay blocked.
  switching_ = false;
  co_await Fade(0.0f, fadeDuration);
}

Routine SceneControl::Fade(float finalAlpha, float fadeDuration) {
  isFading = true;
  SetBlocking(true);
  // From 0.25 to 1 in 0.5 s the speed is 0.75 / 0.5 = 1.5 per second, so a frame of 0.02 s adds
  // 0.03. A duration of zero gives speed 0, and the step of 1 below then covers the whole range in
  // one go.
  const float speed =
      fadeDuration > 0.0f ? std::abs(fadeAlpha() - finalAlpha) / fadeDuration : 0.0f;
  while (std::abs(fadeAlpha() - finalAlpha) > kAlphaTolerance) {
    // Real frame time: a paused level still fades out.
    const float step = speed > 0.0f ? speed * world().unscaledDeltaTime() : 1.0f;
    const float now = fadeAlpha();
    // The min and max stop a long frame from overshooting the target.
    SetFade(now < finalAlpha ? std::min(finalAlpha, now + step) : std::max(finalAlpha, now - step));
    co_await NextFrame{};
  }
  // The loop may end within the tolerance, or not run at all, so the exact value is set here.
  SetFade(finalAlpha);
  if (!switching_) {
    isFading = false;
    SetBlocking(false);
  }
}

float SceneControl::fadeAlpha() const {
  return faderCanvasGroup != nullptr ? faderCanvasGroup->alpha : 0.0f;
}

bool SceneControl::blocksInput() const {
  return faderCanvasGroup != nullptr && faderCanvasGroup->blocksRaycasts;
}

void SceneControl::SetFade(float alpha) {
  if (faderCanvasGroup != nullptr) {
    faderCanvasGroup->alpha = alpha;
    // A clear overlay is not drawn at all.
    faderCanvasGroup->gameObject().SetActive(alpha > 0.0f || faderCanvasGroup->blocksRaycasts);
  }
}

void SceneControl::SetBlocking(bool blocking) {
  if (faderCanvasGroup != nullptr) {
    faderCanvasGroup->blocksRaycasts = blocking;
    // A blocking overlay stays active even at alpha 0, so input is held back from the very start
    // of a fade.
    faderCanvasGroup->gameObject().SetActive(blocking || faderCanvasGroup->alpha > 0.0f);
  }
}

void SceneControl::LoadNextLevel() {
  const std::string& active = SceneManager::Of(world()).activeScene();
  // "Forest_5_x" splits into "Forest" and "5" and leads to "Forest_6"; whatever follows the second
  // underscore is dropped. A name without an underscore leaves no digits and ends in the error.
  const std::size_t first = active.find('_');
  const std::string_view rest =
      first == std::string::npos ? std::string_view() : std::string_view(active).substr(first + 1);
  const std::string_view digits = rest.substr(0, rest.find('_'));
  int number = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // from_chars stops at the first character that is no digit, so the test of end is what refuses
  // "5a".
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    world().log().Error("Error parser lvl!");
    return;
  }
  // There is no upper limit here: Menu_NextLvl stops at the last level, and FadeAndSwitch refuses
  // a name that is not registered.
  LoadAsyncAdditiveWithFade(active.substr(0, first) + "_" + std::to_string(number + 1),
                            kFadeDuration);
}

void SceneControl::LoadScene(std::string_view name, LoadSceneMode mode) {
  // Loads without a fade and does not unload the active scene first.
  SceneManager::Of(world()).LoadScene(world(), name, mode);
}

void SceneControl::LoadScene(std::string_view name, float fadeSeconds) {
  LoadAsyncAdditiveWithFade(name, fadeSeconds);
}

std::string SceneControl::GetWorldSceneName() const {
  return CurrentWorldInterface::GetWorldSceneName(world());
}

}  // namespace jelly
