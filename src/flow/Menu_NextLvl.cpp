#include "flow/Menu_NextLvl.h"

#include "core/BannerAds.h"
#include "core/LevelManager.h"
#include "core/LevelServices.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/CurrentWorldInterface.h"
#include "flow/SceneControl.h"
#include "flow/WorldScenes.h"

namespace jelly {

void Menu_NextLvl::ClickButton(const std::string& button) {
  SceneControl& scenes = SceneControl::Instance(world());
  LevelManager* level = world().FindObjectOfType<LevelManager>();
  if (button == "menu" || button == "mainMenu") {
    scenes.LoadAsyncAdditiveWithFade(WorldScenes::kMenu, SceneControl::kFadeDuration);
  } else if (button == "next" || button == "worlds") {
    scenes.LoadAsyncAdditiveWithFade(CurrentWorldInterface::GetWorldSceneName(world()),
                                     SceneControl::kFadeDuration);
  } else if (button == "restart" && level != nullptr) {
    level->RepeatLevel();
  } else if (button == "repeat") {
    // The in-level interface is this screen's sibling "Canvas".
    if (Transform* parent = transform().parent()) {
      for (Transform* sibling : parent->children()) {
        if (sibling->gameObject().name() == "Canvas") {
          sibling->gameObject().SetActive(true);
        }
      }
    }
    gameObject().SetActive(false);
    if (level != nullptr) {
      level->RepeatLevel();
    }
  }
  if (BannerAds* banner = world().context().Get<LevelServices>().banner) {
    banner->RemoveBanner();
  }
}

}  // namespace jelly
