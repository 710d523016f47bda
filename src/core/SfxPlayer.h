#pragma once

#include <string_view>

namespace jelly {

// The soft tick of a focus that a key or a stick moves: the interface's, and the stage cursor's.
inline constexpr std::string_view kFocusMoveSound = "AudioEvents/UI_Focus";

// Plays a sound event given by its resource path ("AudioEvents/MubbleDead"). The audio manager
// registers itself in the world's PlayServices; without one the pieces are silent.
class SfxPlayer {
 public:
  virtual ~SfxPlayer() = default;
  virtual void PlaySFX(std::string_view audioEvent) = 0;
};

}  // namespace jelly
