/*
 * Keeps an option button's picture in step with its sound: Start shows the present state, and a
 * click shows the coming state and then switches. Derived classes supply the state and the switch;
 * without a manager, neither step does anything.
 */
#include "audio/MuteButton.h"

#include "audio/AudioManagerExtended.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace jelly {

void MuteButton::Bind(ui::Button& button, MuteButton& self) {
  // The listener keeps a reference to the component, which must therefore live as long as the
  // button can call it.
  button.AddListener([&self](const std::string&) { self.ChangeSound(); });
}

AudioManagerExtended* MuteButton::Manager() const {
  return AudioManagerExtended::Existing(world());
}

void MuteButton::Start() {
  Show();
}

void MuteButton::Show() {
  if (const AudioManagerExtended* audio = Manager()) {
    ShowPicture(Muted(*audio));
  }
}

void MuteButton::ChangeSound() {
  if (AudioManagerExtended* audio = Manager()) {
    // Muted now means about to be switched on.
    ShowPicture(!Muted(*audio));
    Switch(*audio);
  }
}

void MuteButton::ShowPicture(bool muted) {
  picture = soundButton[muted ? 1 : 0];
  if (auto* image = gameObject().GetComponent<ui::Image>()) {
    image->sprite = picture;
  }
}

}  // namespace jelly
