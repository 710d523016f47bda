#pragma once

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/SceneControl.h"
#include "flow/SceneManager.h"
#include "flow/SceneRegistry.h"
#include "levelfiles/PlayerFilesFixture.h"
#include "ui/PopUpDialogTimmer.h"

namespace jelly::test {

// A player-files world with the game's "Base" scene loaded as the screens find it: the scene
// control, which loads nothing by itself here, and the shared pop-up. The screens a test opens
// are its own to register. Frames run at 60 a second.
class BaseSceneTest : public PlayerFilesTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  BaseSceneTest() {
    SceneRegistry::Of(world()).Register("Base", [](GameObject& root) {
      root.world()
          .CreateObject("SceneControl", &root.transform())
          .AddComponent<SceneControl>()
          .loadSceneOnStart = false;
      PopUpDialogTimmer::Build(root);
    });
    SceneManager::Of(world()).LoadScene(world(), "Base", LoadSceneMode::Single);
  }

  SceneRegistry& registry() { return SceneRegistry::Of(world()); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      world().Step(kFrame);
    }
  }
  // Runs until no fade is left.
  void Settle() {
    for (int i = 0; i < 600 && SceneControl::Instance(world()).isFading; ++i) {
      Frames(1);
    }
  }
};

}  // namespace jelly::test
