#pragma once

#include <string_view>

namespace jelly {

// Plays a music clip, cross-fading from what plays now.
class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;
  virtual void PlayMusic(std::string_view clip, float fadeSeconds) = 0;
};

}  // namespace jelly
