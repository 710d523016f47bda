/*
 * Ties the mute button's hooks to the sound-effect side of the audio manager.
 */
#include "audio/AudioButton.h"

#include "audio/AudioManagerExtended.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace jelly {

AudioButton& AudioButton::AddTo(ui::Button& button) {
  AudioButton& self = button.gameObject().AddComponent<AudioButton>();
  Bind(button, self);
  return self;
}

bool AudioButton::Muted(const AudioManagerExtended& audio) const {
  return audio.getSfxMuted();
}

void AudioButton::Switch(AudioManagerExtended& audio) {
  // This toggles in spite of its name: PauseSFX flips the mute and stores it.
  audio.PauseSFX();
}

}  // namespace jelly
