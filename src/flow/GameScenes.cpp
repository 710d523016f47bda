#include "flow/GameScenes.h"

#include "energy/EnergyTimer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/SceneControl.h"
#include "flow/SceneRegistry.h"
#include "flow/SplashScreen.h"
#include "flow/WorldScenes.h"
#include "localisation/LanguageManager.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "ui/PopUpDialogTimmer.h"

namespace jelly {

namespace {

GameObject& Child(GameObject& parent, std::string name) {
  return parent.world().CreateObject(std::move(name), &parent.transform());
}

constexpr std::string_view kAudioManager = "Prefabs/AudioManager";

// The long-lived services; they leave the scene for the top level as they come up.
void BuildBase(GameObject& root, const std::string& firstScene) {
  SceneControl& control = Child(root, "SceneControl").AddComponent<SceneControl>();
  // The game manager opens the first screen.
  control.loadSceneOnStart = false;
  Child(root, "EnergyTimer").AddComponent<EnergyTimer>();
  Child(root, "LanguageManager").AddComponent<LanguageManager>().isLocal = true;
  Child(root, "GameManager").AddComponent<GameManager>().firstScene = firstScene;
  PopUpDialogTimmer::Build(root);
  // The audio manager's template is there when the game runs with sound.
  World& world = root.world();
  if (world.templates().Has(kAudioManager)) {
    world.Instantiate(kAudioManager, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &root.transform());
  }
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
  registry.Register(std::string(WorldScenes::kSplash),
                    [](GameObject& root) { Child(root, "Splash").AddComponent<SplashScreen>(); });
  registry.Register(std::string(WorldScenes::kBase),
                    [first = options.firstScene](GameObject& root) { BuildBase(root, first); });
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
