/*
 * Turns a world button into either a faded switch to that world's selection scene or a pop-up,
 * depending on campaign progress read at the moment of the call.
 */
#include "flow/WorldChange.h"

#include <string>

#include "flow/SceneControl.h"
#include "flow/WorldScenes.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "ui/PopUpDialogTimmer.h"

namespace jelly {

void WorldChange::GoWorld1() {
  GoIfUnlocked(0, 0);
}

void WorldChange::GoWordl2() {
  GoIfUnlocked(kIceUnlock, 1);
}

void WorldChange::GoWorld3() {
  GoIfUnlocked(kDesertUnlock, 2);
}

void WorldChange::GoIfUnlocked(int unlockedAt, int worldId) {
  const int unlocked =
      progress::UpdateWorldSaveProgres::campaignProgress(world()).lastLevelUnlocked;
  // The threshold itself passes: with 25 asked for, progress of 24 is refused and 25 goes through.
  if (unlocked >= unlockedAt) {
    // The ids 0 to 2 passed above pick the first three of the six selection scenes.
    SceneControl::Instance(world()).LoadAsyncAdditiveWithFade(
        WorldScenes::kSelection[static_cast<std::size_t>(worldId)], SceneControl::kFadeDuration);
  } else if (PopUpDialogTimmer* popUp = PopUpDialogTimmer::Find(world())) {
    // The text fits its box by itself.
    popUp->SetPopUpDialog("POPUP_UNLOCK_WORLDS", kPopUpSeconds, kPopUpFade, 0.0f);
  }
}

}  // namespace jelly
