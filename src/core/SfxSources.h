#pragma once

#include <memory>
#include <string_view>

#include "core/SoundSource.h"

namespace jelly {

// What a block with a sound of its own (the laser hum) asks of the audio manager: the player's
// sound-effect mute, and a player for a clip given by its resource path ("AudioClips/Laser").
// The audio manager registers itself in the world's PlayServices; without one such blocks are
// silent. A source it made must stay safe to call (and silent) if the manager goes first.
class SfxSources {
 public:
  virtual ~SfxSources() = default;
  virtual bool getSfxMuted() const = 0;
  virtual std::unique_ptr<SoundSource> CreateSource(std::string_view clip, bool loop,
                                                    float volume) = 0;
};

}  // namespace jelly
