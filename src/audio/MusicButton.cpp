/*
 * Supplies the music side of a mute button: which manager to ask, how to read its muted state and
 * how to switch it, while the base class handles the clicks and the picture.
 */
#include "audio/MusicButton.h"

#include "audio/AudioManagerExtended.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace jelly {

MusicButton& MusicButton::AddTo(ui::Button& button) {
  MusicButton& self = button.gameObject().AddComponent<MusicButton>();
  Bind(button, self);
  return self;
}

AudioManagerExtended* MusicButton::Manager() const {
  return audioManager != nullptr ? audioManager : MuteButton::Manager();
}

bool MusicButton::Muted(const AudioManagerExtended& audio) const {
  return audio.getMusicMuted();
}

void MusicButton::Switch(AudioManagerExtended& audio) {
  audio.PauseMusic();
}

}  // namespace jelly
