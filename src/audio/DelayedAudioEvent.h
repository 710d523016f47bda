#pragma once

#include "audio/SimpleAudioEvent.h"

namespace jelly {

// The same choices as a simple event, then the player starts on that clip after `delayTime`
// seconds, replacing what it played.
class DelayedAudioEvent final : public SimpleAudioEvent {
 public:
  float delayTime = 1.0f;

  void Play(AudioVoice& source, Random& random) const override;
};

}  // namespace jelly
