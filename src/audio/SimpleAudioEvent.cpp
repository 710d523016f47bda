/*
 * Draws a clip, a volume and a pitch at random, sets them on the voice and plays the clip once;
 * without clips the voice is left untouched.
 */
#include "audio/SimpleAudioEvent.h"

namespace jelly {

bool SimpleAudioEvent::Choose(AudioVoice& source, Random& random) const {
  if (clips.empty()) {
    return false;
  }
  // The index relies on the integer Range leaving out its upper bound: three clips must give 0, 1
  // or 2.
  source.SetClip(clips[static_cast<std::size_t>(random.Range(0, static_cast<int>(clips.size())))]);
  source.SetVolume(random.Range(volume.minValue, volume.maxValue));
  source.SetPitch(random.Range(pitch.minValue, pitch.maxValue));
  return true;
}

void SimpleAudioEvent::Play(AudioVoice& source, Random& random) const {
  if (Choose(source, random)) {
    source.PlayOneShot(source.clip(), 1.0f);
  }
}

}  // namespace jelly
