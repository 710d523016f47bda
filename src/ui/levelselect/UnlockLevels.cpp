/*
 * Sets up a selection screen in a single pass at `Start` and then removes itself. The world's last
 * open level, L, drives the pass: it decides the pop-up, limits the level to centre on, and splits
 * the buttons into unlocked and locked.
 */
#include "ui/levelselect/UnlockLevels.h"

#include "audio/AudioManagerExtended.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "flow/CurrentWorldInterface.h"
#include "flow/SceneManager.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "ui/PopUpDialogTimmer.h"
#include "ui/levelselect/HorizontalScroll.h"
#include "ui/levelselect/LevelButtonName.h"
#include "ui/levelselect/LevelVisiblity.h"

namespace jelly {

using progress::UpdateWorldSaveProgres;

// The campaign must stand at an unlocking point, and the screen must not be that of a world open
// at its first level alone. With U at 25, a screen with L of 24 shows the pop-up and one with L of
// 1 does not.
bool UnlockLevels::UnlockPopUpShows(const progress::CampaignProgress& campaign, int L) {
  const int U = campaign.lastLevelUnlocked;
  const int S = campaign.GetAllStars();
  const auto opened = [&](int id) { return campaign.worldsList[id].lastLevel == 1; };
  const bool A = U == 25 || U == 49 || (opened(3) && S >= 144) || (opened(4) && S >= 192);
  if (A) {
    return L != 1;
  }
  return opened(5) && S >= 240 && L != 1;
}

void UnlockLevels::AddPopUpNewLevels(int L) {
  if (!UnlockPopUpShows(UpdateWorldSaveProgres::campaignProgress(world()), L)) {
    return;
  }
  if (PopUpDialogTimmer* popUp = PopUpDialogTimmer::Find(world())) {
    popUp->SetPopUpDialog(kUnlockWorldPopUp, kPopUpSeconds, kPopUpFade, kPopUpTextSize);
  }
}

void UnlockLevels::PlayMusic() {
  AudioManagerExtended* audio = AudioManagerExtended::Existing(world());
  if (worldMusic.empty()) {
    log().Warning("No s'ha trobat clip de musica per      " +
                  SceneManager::Of(world()).activeScene() + "-------UnlockLevels");
    return;
  }
  if (audio != nullptr) {
    audio->PlayMusicWithFade(audio->LoadClip(worldMusic), kMusicFade);
  }
}

// Returns 0 for "no target" when nothing was played, the level lies beyond L, or it belongs to
// another screen. `Start` then centres on L.
int UnlockLevels::Target(int L) {
  const int last = LevelButtonName::LastPlayed(world());
  if (last == 0 || last > L) {
    return 0;
  }
  const std::string& screen =
      sceneName.empty() ? SceneManager::Of(world()).activeScene() : sceneName;
  const bool sameScreen = CurrentWorldInterface::GetWorldSceneName(world()) == screen;
  return sameScreen ? last : 0;
}

void UnlockLevels::Start() {
  const progress::CampaignProgress& campaign = UpdateWorldSaveProgres::campaignProgress(world());
  const int L = campaign.worldsList[static_cast<std::size_t>(worldID)].lastLevel;
  AddPopUpNewLevels(L);
  PlayMusic();
  if (endWorld != nullptr && !campaign.worldsList[2].CompletedWorld()) {
    endWorld->SetActive(false);
  }
  const int T = Target(L);
  for (LevelVisiblity* level : gameObject().GetComponentsInChildren<LevelVisiblity>(true)) {
    GameObject& button = level->gameObject();
    const int c = LevelButtonName::Number(button.name());
    // With L at 9 and T at 3, levels 1 to 9 unlock and the list centres on 3; with T at 0 it
    // centres on 9.
    if (c > L) {
      level->SetState(LevelVisiblity::kLocked);
      continue;
    }
    const bool centre = (T == 0 && c == L) || c == T;
    level->SetState(LevelVisiblity::kUnlocked);
    if (centre && scroll != nullptr) {
      scroll->CentreOn(button.GetComponent<ui::RectTransform>()->anchoredPosition().x);
    }
  }
  // Removes the component but not its object, which holds the level buttons.
  world().DestroyComponent(*this);
}

}  // namespace jelly
