#pragma once

#include <array>
#include <string>

#include "engine/Component.h"

namespace jelly {

class AudioManagerExtended;

// The sound-effects option button: shows `soundButton[0]` while effects are on and
// `soundButton[1]` while they are muted, and switches them. What draws `picture` is the menu's.
class AudioButton final : public Component {
 public:
  std::array<std::string, 2> soundButton{"SoundOn", "SoundOff"};
  // The picture shown now.
  std::string picture;

  void Start() override;
  void Show();
  void ChangeSound();

 private:
  AudioManagerExtended* manager() const;
};

}  // namespace jelly
