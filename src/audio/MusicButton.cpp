#include "audio/MusicButton.h"

#include "audio/AudioManagerExtended.h"
#include "engine/World.h"

namespace jelly {

void MusicButton::Start() {
  if (audioManager == nullptr) {
    audioManager = world().FindObjectOfType<AudioManagerExtended>();
  }
  Show();
}

void MusicButton::Show() {
  if (audioManager != nullptr) {
    picture = soundButton[audioManager->getMusicMuted() ? 1 : 0];
  }
}

void MusicButton::ChangeSound() {
  if (audioManager != nullptr) {
    // Muted now means about to be switched on.
    picture = soundButton[audioManager->getMusicMuted() ? 0 : 1];
    audioManager->PauseMusic();
  }
}

}  // namespace jelly
