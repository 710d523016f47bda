#pragma once

#include "audio/MuteButton.h"

namespace jelly {

// The sound-effects option button.
class AudioButton final : public MuteButton {
 public:
  AudioButton() : MuteButton({"icon_sound_on", "icon_sound_off"}) {}
  // Adds one to the button's object, switching the effects at each click.
  static AudioButton& AddTo(ui::Button& button);

 protected:
  bool Muted(const AudioManagerExtended& audio) const override;
  void Switch(AudioManagerExtended& audio) override;
};

}  // namespace jelly
