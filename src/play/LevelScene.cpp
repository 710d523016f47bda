/*
 * Puts a playable level and its screens into a level scene. The campaign's stage is used when its
 * resource exists and loads, otherwise the demo text; with neither, or when the level does not
 * build, the scene is left without its screens. Stage data, where there is any, goes on to the
 * builder, the star check and the screens.
 */
#include "play/LevelScene.h"

#include <optional>

#include "challenges/CampaignStage.h"
#include "challenges/CheckStarsLevel.h"
#include "core/LevelManager.h"
#include "core/LevelServices.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/LevelScreenHandlers.h"
#include "localisation/Resources.h"
#include "play/PlayableLevel.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "services/AnalyticsController.h"

namespace jelly {

namespace {

// The campaign's level of that scene, when its files are there; asked quietly, since most
// levels are not drawn yet.
std::optional<CampaignStage> ShippedStage(std::string_view sceneName, Log& log) {
  const Resources resources = Resources::Game();
  if (CampaignStage::ShippedResource(resources, sceneName).empty()) {
    return std::nullopt;
  }
  // The level number is read without a test, so a scene name with a shipped resource must carry
  // one.
  return CampaignStage::Load(resources,
                             progress::UpdateWorldSaveProgres::GeActualtWorldID(sceneName),
                             *LevelManager::LevelNumberOf(sceneName), log);
}

}  // namespace

void LevelScene::Build(GameObject& root, std::string_view sceneName) {
  World& world = root.world();
  Log& log = world.log();
  std::optional<CampaignStage> stage = ShippedStage(sceneName, log);
  std::optional<std::string> text;
  if (stage) {
    text = stage->levelText;
  } else {
    text = PlayableLevel::DemoText(log);
  }
  if (!text) {
    return;
  }
  std::string error;
  LevelManager* level = PlayableLevel::Build(world, *text, error, stage ? &stage->data : nullptr);
  if (level == nullptr) {
    log.Error("The level of " + std::string(sceneName) + " does not build: " + error);
    return;
  }
  world.context().Get<LevelServices>().sceneName = sceneName;
  AnalyticsController::LevelSceneLoaded(world);
  // The demo level has no campaign challenges to hand over, so it passes nullopt.
  level->gameObject().AddComponent<CheckStarsLevel>(
      stage ? std::optional<LevelLogros>(stage->data.logros) : std::nullopt);
  LevelScreenHandlers::Bind(LevelScreens::Build(root, level, stage ? &stage->data : nullptr));
}

}  // namespace jelly
