#include "flow/GameScenes.h"

#include "energy/EnergyTimer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "flow/GameManager.h"
#include "flow/SceneControl.h"
#include "flow/SceneRegistry.h"
#include "flow/SplashScreen.h"
#include "flow/WorldScenes.h"
#include "localisation/LanguageManager.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "ui/FocusSound.h"
#include "ui/PopUpDialogTimmer.h"
#include "ui/Theme.h"

namespace jelly {

namespace {

GameObject& Child(GameObject& parent, std::string name) {
  return parent.world().CreateObject(std::move(name), &parent.transform());
}

constexpr std::string_view kAudioManager = "Prefabs/AudioManager";

// The long-lived services; they leave the scene for the top level as they come up.
void BuildBase(GameObject& root, const GameScenes::Options& options) {
  SceneControl& control = Child(root, "SceneControl").AddComponent<SceneControl>();
  // The game manager opens the first screen.
  control.loadSceneOnStart = false;
  Child(root, "EnergyTimer").AddComponent<EnergyTimer>();
  Child(root, "LanguageManager").AddComponent<LanguageManager>().isLocal = true;
  Child(root, "GameManager").AddComponent<GameManager>().firstScene = options.firstScene;
  PopUpDialogTimmer::Build(root);
  Child(root, "FocusSound").AddComponent<FocusSound>();
  // The audio manager's template is there when the game runs with sound.
  World& world = root.world();
  if (world.templates().Has(kAudioManager)) {
    world.Instantiate(kAudioManager, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &root.transform());
  }
  if (options.baseServices) {
    options.baseServices(root);
  }
}

// The logo on the panels' warm white, which is what a screen with no stage is cleared to: cheap
// to build, and with the logo still clear its first frame is that clear alone.
void BuildSplash(GameObject& root) {
  ui::Canvas& canvas = ui::Widgets::CreateCanvas(root.world(), "Canvas");
  canvas.transform().SetParent(&root.transform());
  ui::RectTransform& screen = ui::Widgets::RectOf(canvas.gameObject());
  ui::Image& logo = ui::Widgets::CreateImage(screen, "Logo", "logo", Theme::kWhite);
  logo.preserveAspect = true;
  ui::Widgets::RectOf(logo.gameObject()).SetAnchor({0.5f, 0.5f}).SetSizeDelta({512.0f, 160.0f});
  ui::AlphaGroup& fade = logo.gameObject().AddComponent<ui::AlphaGroup>();
  fade.alpha = 0.0f;
  Child(root, "Splash").AddComponent<SplashScreen>().logo = &fade;
}

}  // namespace

std::vector<std::string> GameScenes::LevelScenes() {
  std::vector<std::string> names;
  for (int world = 0; world < static_cast<int>(WorldScenes::kSelection.size()); ++world) {
    const std::string prefix = progress::UpdateWorldSaveProgres::GetScenePrefix(world);
    for (int level = 1; level <= WorldScenes::kLevelsPerWorld; ++level) {
      names.push_back(prefix + "_" + std::to_string(level));
    }
  }
  return names;
}

void GameScenes::Register(SceneRegistry& registry, Options options) {
  registry.Register(std::string(WorldScenes::kSplash), &BuildSplash);
  registry.Register(std::string(WorldScenes::kBase),
                    [options](GameObject& root) { BuildBase(root, options); });
  for (const std::string_view name : {WorldScenes::kMenu, WorldScenes::kCredits,
                                      WorldScenes::kEditorSelector, WorldScenes::kEditor}) {
    registry.Register(std::string(name), [](GameObject&) {});
  }
  for (const std::string_view name : WorldScenes::kSelection) {
    registry.Register(std::string(name), [](GameObject&) {});
  }
  for (const std::string& name : LevelScenes()) {
    registry.Register(name, [build = options.buildLevel, name](GameObject& root) {
      if (build) {
        build(root, name);
      }
    });
  }
}

}  // namespace jelly
