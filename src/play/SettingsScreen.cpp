/*
 * Turns button names into changes on the audio manager, the device, the stored statistics setting
 * or the panel, then redraws the icons and the label. The component keeps no copy of these states:
 * ShowStates reads them back from their owners at the start and after each click. Audio, device
 * and settings may be null, in which case their buttons change nothing.
 */
#include "play/SettingsScreen.h"

#include "audio/AudioManagerExtended.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "localisation/TranslatedText.h"
#include "platform/DeviceActions.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "services/LocalAnalytics.h"

namespace jelly {

void SettingsScreen::Start() {
  ShowStates();
}

void SettingsScreen::ClickButton(const std::string& button) {
  AudioManagerExtended* audio = AudioManagerExtended::Existing(world());
  DeviceActions* device = context().Get<PlatformServices>().actions;
  if (button == "open" || button == "close") {
    // The scene must have set the panel before either of these buttons is used; the icons and the
    // label may stay null.
    panel->SetActive(button == "open");
  } else if (button == "music" && audio != nullptr) {
    audio->PauseMusic();
  } else if (button == "sound" && audio != nullptr) {
    audio->PauseSFX();
  } else if (button == "fullscreen" && device != nullptr) {
    device->SetFullscreen(!device->fullscreen());
  } else if (button == "statistics") {
    if (Settings* settings = context().Get<PlatformServices>().settings) {
      settings->SetInt(LocalAnalytics::kEnabledSetting, LocalAnalytics::Enabled(*settings) ? 0 : 1);
    }
  }
  // Runs for an unknown name too, which then just redraws.
  ShowStates();
}

void SettingsScreen::ShowStates() {
  const ui::SpriteAtlas& atlas = ui::UiSystem::Of(world()).atlas();
  const AudioManagerExtended* audio = AudioManagerExtended::Existing(world());
  const DeviceActions* device = context().Get<PlatformServices>().actions;
  // With no audio manager both icons show the on state.
  const bool musicOn = audio == nullptr || !audio->getMusicMuted();
  const bool soundOn = audio == nullptr || !audio->getSfxMuted();
  if (musicIcon != nullptr) {
    musicIcon->SetSprite(musicOn ? "icon_music_on" : "icon_music_off", atlas);
  }
  if (soundIcon != nullptr) {
    soundIcon->SetSprite(soundOn ? "icon_sound_on" : "icon_sound_off", atlas);
  }
  if (statisticsLabel != nullptr) {
    const Settings* settings = context().Get<PlatformServices>().settings;
    // Missing settings read as on, so the label then shows MENU_STATISTICS_ON.
    statisticsLabel->param = settings == nullptr || LocalAnalytics::Enabled(*settings)
                                 ? "MENU_STATISTICS_ON"
                                 : "MENU_STATISTICS_OFF";
    statisticsLabel->UpdateText();
  }
  if (fullscreenIcon != nullptr) {
    fullscreenIcon->SetSprite(
        device != nullptr && device->fullscreen() ? "icon_check" : "icon_move", atlas);
  }
}

}  // namespace jelly
