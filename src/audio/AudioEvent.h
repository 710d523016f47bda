#pragma once

#include "engine/Random.h"
#include "platform/AudioVoice.h"

namespace jelly {

// A sound effect described by data ("AudioEvents/Jingle"): which clip, how loud and at what
// pitch, chosen afresh each time it plays.
class AudioEvent {
 public:
  virtual ~AudioEvent() = default;
  virtual void Play(AudioVoice& source, Random& random) const = 0;
};

}  // namespace jelly
