/*
 * Loads the saved progress, lends its campaign to the level services until it is destroyed, and
 * opens the first scene.
 */
#include "flow/GameManager.h"

#include "core/LevelServices.h"
#include "engine/Context.h"
#include "flow/LiveCampaign.h"
#include "flow/SceneControl.h"
#include "progress/UpdateWorldSaveProgres.h"

namespace jelly {

GameManager::GameManager() = default;
// Defined here because unique_ptr needs the complete LiveCampaign to delete it.
GameManager::~GameManager() = default;

void GameManager::Awake() {
  progress::UpdateWorldSaveProgres::LoadCampaignProgress(world());
  campaign_ = std::make_unique<LiveCampaign>(world());
  context().Get<LevelServices>().campaign = campaign_.get();
}

void GameManager::Start() {
  // A frame after Awake, so the scene's data (firstScene) is in place.
  SceneControl::Instance(world()).LoadAsyncAdditiveWithFade(firstScene,
                                                            SceneControl::kFadeDuration);
}

void GameManager::OnDestroy() {
  LevelServices& services = context().Get<LevelServices>();
  // Cleared only while it is still this manager's, so a campaign set by another stays.
  if (services.campaign == campaign_.get()) {
    services.campaign = nullptr;
  }
}

}  // namespace jelly
