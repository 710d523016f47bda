#pragma once

#include "audio/MuteButton.h"

namespace jelly {

// The music option button.
class MusicButton final : public MuteButton {
 public:
  MusicButton() : MuteButton({"icon_music_on", "icon_music_off"}) {}
  // Adds one to the button's object, switching the music at each click.
  static MusicButton& AddTo(ui::Button& button);

  // The manager it switches; the game's one when not set.
  AudioManagerExtended* audioManager = nullptr;

 protected:
  bool Muted(const AudioManagerExtended& audio) const override;
  void Switch(AudioManagerExtended& audio) override;
  AudioManagerExtended* Manager() const override;
};

}  // namespace jelly
