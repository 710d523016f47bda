/*
 * Starts the main menu's music, fills in the version text and then acts on button names. Scene
 * changes fade through SceneControl and web pages go to DeviceActions. Resetting the progress
 * takes two presses: "surecheck" swaps the menu for the confirmation, and "yes" or "no" answers it
 * and swaps back.
 */
#include "flow/Menus.h"

#include "core/LevelServices.h"
#include "core/MusicPlayer.h"
#include "energy/EnergyTimer.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "flow/CurrentWorldInterface.h"
#include "flow/SceneControl.h"
#include "flow/WorldScenes.h"
#include "platform/DeviceActions.h"
#include "platform/PlatformServices.h"
#include "progress/UpdateWorldSaveProgres.h"

namespace jelly {

namespace {

constexpr float kMusicFade = 0.5f;
constexpr int kRefilledEnergy = 1000;

}  // namespace

void Menus::Start() {
  MusicPlayer* music = context().Get<LevelServices>().music;
  // A missing clip and a missing player end in the same warning; the menu stays silent and the
  // version text is still set.
  if (menuClip.empty() || music == nullptr) {
    log().Warning("No s'ha trobat clip de musica per el Main Menu ------------- " +
                  gameObject().name());
  } else {
    music->PlayMusic(menuClip, kMusicFade);
  }
  if (appVersion != nullptr) {
    appVersion->text = std::string("Version ") + JELLY_VERSION;
  }
}

void Menus::ClickButton(const std::string& button) {
  SceneControl& scenes = SceneControl::Instance(world());
  if (button == "forestlevels") {
    scenes.LoadAsyncAdditiveWithFade(CurrentWorldInterface::GetWorldSceneName(world()),
                                     SceneControl::kFadeDuration);
  } else if (button == "editor") {
    scenes.LoadAsyncAdditiveWithFade(WorldScenes::kEditorSelector, SceneControl::kFadeDuration);
  } else if (button == "credits") {
    scenes.LoadAsyncAdditiveWithFade(WorldScenes::kCredits, SceneControl::kFadeDuration);
  } else if (button == "surecheck") {
    // The reset branches use both canvases directly, so the scene must have set them.
    mainMenuCanvas->SetActive(false);
    doubleCheckResetCanvas->SetActive(true);
  } else if (button == "yes") {
    // The old file is deleted before new progress starts; the other way round, the delete would
    // remove anything the new start had written.
    progress::UpdateWorldSaveProgres::DeleteCampaignProgressFile(world());
    progress::UpdateWorldSaveProgres::StartNewCampaignProgress(world());
    // Reuses the "no" branch to close the confirmation and show the menu again.
    ClickButton("no");
  } else if (button == "no") {
    doubleCheckResetCanvas->SetActive(false);
    mainMenuCanvas->SetActive(true);
  } else if (button == "instagram") {
    OpenAddress(socialPage);
  } else if (button == "privacypolicy") {
    OpenAddress(privacyPolicyPage);
  } else {
    log().Warning("Caso no comprendido en el switch!");
  }
}

void Menus::RefillENergy() {
  EnergyTimer::State& energy = EnergyTimer::state(world());
  // Assigned rather than added, and not capped at maxEnergy here.
  energy.actualEnergy.quantity = kRefilledEnergy;
  // Without a timer the quantity changes in memory only, and nothing is refreshed or written from
  // here.
  if (EnergyTimer* timer = energy.sharedInstance) {
    timer->UpdateTimer();
    timer->WriteEnergy();
  }
}

void Menus::OpenAddress(const std::string& address) {
  DeviceActions* device = context().Get<PlatformServices>().actions;
  // The null test comes first, so a platform without device actions gets the same warning as an
  // address that could not be opened.
  if (device == nullptr || !device->OpenAddress(address)) {
    log().Warning("No browser to open " + address);
  }
}

}  // namespace jelly
