#include "audio/AudioButton.h"

#include "audio/AudioManagerExtended.h"
#include "engine/World.h"

namespace jelly {

AudioManagerExtended* AudioButton::manager() const {
  return world().FindObjectOfType<AudioManagerExtended>();
}

void AudioButton::Start() {
  Show();
}

void AudioButton::Show() {
  if (const AudioManagerExtended* audio = manager()) {
    picture = soundButton[audio->getSfxMuted() ? 1 : 0];
  }
}

void AudioButton::ChangeSound() {
  if (AudioManagerExtended* audio = manager()) {
    // Muted now means about to be switched on.
    picture = soundButton[audio->getSfxMuted() ? 0 : 1];
    audio->PauseSFX();
  }
}

}  // namespace jelly
