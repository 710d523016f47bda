#pragma once

#include <array>
#include <string>

#include "engine/Component.h"

namespace jelly {

class AudioManagerExtended;

// The music option button: `soundButton[0]` while music plays, `soundButton[1]` while it is
// muted; switches it. What draws `picture` is the menu's.
class MusicButton final : public Component {
 public:
  std::array<std::string, 2> soundButton{"MusicOn", "MusicOff"};
  AudioManagerExtended* audioManager = nullptr;
  // The picture shown now.
  std::string picture;

  void Start() override;
  void Show();
  void ChangeSound();
};

}  // namespace jelly
