/*
 * Registers scenes that go straight to a state normally reached by playing. The builders put their
 * scene together first and leave the triggering call to a small helper component, because what the
 * call needs may not have started while the scene is still being built. The helper makes that call
 * once, at its first update.
 */
#include "app/PreviewScenes.h"

#include <functional>
#include <string>

#include "core/LevelManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/SceneRegistry.h"
#include "play/LevelScene.h"
#include "services/AdsController.h"
#include "services/GameCheatsController.h"

namespace jelly {

namespace {

constexpr const char* kWonLevel = "forestlevels_5";

// Runs its action at the scene's first frame, once everything in it has started.
class FirstFrameAction final : public Component {
 public:
  std::function<void(World&)> action;
  void Update(float) override {
    if (action) {
      // Emptied before the call, so later frames find no action and it runs once. A moved-from
      // std::function has an unspecified value, hence the explicit null.
      const auto run = std::move(action);
      action = nullptr;
      run(world());
    }
  }
};

void OnFirstFrame(GameObject& root, std::function<void(World&)> action) {
  root.world()
      .CreateObject("PreviewAction", &root.transform())
      .AddComponent<FirstFrameAction>()
      .action = std::move(action);
}

}  // namespace

void PreviewScenes::Register(SceneRegistry& registry) {
  registry.Register("preview-level-won", [](GameObject& root) {
    LevelScene::Build(root, kWonLevel);
    OnFirstFrame(root, [](World& world) {
      // With no level manager in the world, the scene just stays as it was built.
      if (LevelManager* level = world.FindObjectOfType<LevelManager>()) {
        level->PlayerEnd(kWonLevel);
      }
    });
  });
  registry.Register("preview-reward-clip", [](GameObject& root) {
    OnFirstFrame(root, [](World& world) { AdsController::Instance(world).ShowRewarded(); });
  });
  registry.Register("preview-cheats", [](GameObject& root) {
    LevelScene::Build(root, kWonLevel);
    OnFirstFrame(root, [](World& world) {
      if (GameCheatsController* cheats = world.FindObjectOfType<GameCheatsController>()) {
        cheats->SwitchCheatsPanel();
      }
    });
  });
}

}  // namespace jelly
