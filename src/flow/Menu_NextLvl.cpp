/*
 * Turns a button name of the level-complete screen into a scene change or a replay of the level.
 * ClickButton picks the branch and then removes the banner. LoadNextLevel records the coming level
 * in the settings before it asks SceneControl to load it. After the last level, or from a scene
 * whose name gives no level number, it opens the world's selection instead.
 */
#include "flow/Menu_NextLvl.h"

#include "core/BannerAds.h"
#include "core/LevelManager.h"
#include "core/LevelServices.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/CurrentWorldInterface.h"
#include "flow/SceneControl.h"
#include "flow/WorldScenes.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "progress/UpdateWorldSaveProgres.h"

namespace jelly {

void Menu_NextLvl::LoadNextLevel(SceneControl& scenes) {
  const std::string& scene = context().Get<LevelServices>().sceneName;
  const std::optional<int> n = LevelManager::LevelNumberOf(scene);
  if (!n || *n >= kLastLevel) {
    scenes.LoadAsyncAdditiveWithFade(CurrentWorldInterface::GetWorldSceneName(world()),
                                     SceneControl::kFadeDuration);
    return;
  }
  // The level select opens and unlocks by the last level played: the one about to load.
  if (Settings* settings = context().Get<PlatformServices>().settings) {
    // Joins the part before the first underscore to the next number: scene "Forest_5" with level
    // number 5 stores "Forest_6".
    settings->SetString(progress::UpdateWorldSaveProgres::kLastLevelSetting,
                        scene.substr(0, scene.find('_')) + "_" + std::to_string(*n + 1));
    settings->Save();
  }
  // SceneControl works out the number again from the active scene's name; n is not handed over.
  scenes.LoadNextLevel();
}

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
      // Unlike "restart", this swaps the screens first: the interface comes back and this object
      // hides, even when no LevelManager is found to restart the level.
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
  } else if (button == "nextlevel") {
    LoadNextLevel(scenes);
  }
  // No branch returns early, so this runs for unknown names too.
  if (BannerAds* banner = context().Get<LevelServices>().banner) {
    banner->RemoveBanner();
  }
}

}  // namespace jelly
