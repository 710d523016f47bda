#pragma once

#include <memory>

#include "platform/AudioClip.h"

namespace jelly {

// Where a voice's sound goes: straight to the master, or through one of the mixer's groups.
enum class AudioOutput { Unrouted, Music, SFX };

// One sound player of the audio device: a clip with a volume, a pitch and looping, started at
// once or after a delay, and short sounds played once over it.
class AudioVoice {
 public:
  virtual ~AudioVoice() = default;

  virtual void SetOutput(AudioOutput output) = 0;
  // The clip the next Play starts; what plays now goes on.
  virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
  virtual const std::shared_ptr<const AudioClip>& clip() const = 0;
  // Volume 0 to 1 before the mixer's gains; pitch as a playback-rate factor.
  virtual void SetVolume(float volume) = 0;
  virtual float volume() const = 0;
  virtual void SetPitch(float pitch) = 0;
  virtual float pitch() const = 0;
  virtual void SetLoop(bool loop) = 0;

  // Plays the clip from its start, replacing what the voice played.
  virtual void Play() = 0;
  // The same, `seconds` of audio time from now.
  virtual void PlayDelayed(float seconds) = 0;
  // Plays `clip` once at the voice's volume times `volumeScale` and its pitch, over whatever
  // the voice plays; Stop ends it too.
  virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) = 0;
  virtual void Stop() = 0;
  // True while the clip plays, waits for its delayed start, or is held by a pause.
  virtual bool isPlaying() const = 0;
};

}  // namespace jelly
