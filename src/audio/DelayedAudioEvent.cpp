/*
 * Starts the chosen clip after delayTime, or nothing when Choose returns false.
 */
#include "audio/DelayedAudioEvent.h"

namespace jelly {

void DelayedAudioEvent::Play(AudioVoice& source, Random& random) const {
  if (Choose(source, random)) {
    source.PlayDelayed(delayTime);
  }
}

}  // namespace jelly
