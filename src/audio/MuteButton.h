#pragma once

#include <array>
#include <string>

#include "engine/Component.h"

namespace jelly {

class AudioManagerExtended;
namespace ui {
class Button;
}  // namespace ui

// What the two option buttons share: `soundButton[0]` is shown while their sound plays and
// `soundButton[1]` while it is muted, on the button's picture when it has one; a click switches
// the sound. Each says which sound it switches.
class MuteButton : public Component {
 public:
  std::array<std::string, 2> soundButton;
  // The picture shown now.
  std::string picture;

  void Start() override;
  void Show();
  void ChangeSound();

 protected:
  explicit MuteButton(std::array<std::string, 2> pictures) : soundButton(std::move(pictures)) {}
  // Binds ChangeSound to the button's clicks.
  static void Bind(ui::Button& button, MuteButton& self);

  virtual bool Muted(const AudioManagerExtended& audio) const = 0;
  virtual void Switch(AudioManagerExtended& audio) = 0;
  virtual AudioManagerExtended* Manager() const;

 private:
  void ShowPicture(bool muted);
};

}  // namespace jelly
