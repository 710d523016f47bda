#pragma once

#include <memory>

#include "platform/AudioVoice.h"

namespace jelly {

// The sound output of the platform: voices, the gains of the mixer's groups and of the master,
// a pause for the game and a suspension for when the app is not in front. Update advances the
// audio clock by a frame: delayed starts begin, streamed music is decoded ahead.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // A voice that plays through this device; it must go before the device does.
  virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;

  // Linear gains (1 is the clip as recorded, 0 silence).
  virtual void SetOutputGain(AudioOutput output, float gain) = 0;
  virtual void SetMasterGain(float gain) = 0;

  // The game's pause of all its sound; voices keep their place.
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;
  // The app lost the focus or went to the background: nothing is heard and the audio clock
  // stands still until it comes back. Independent of the game's pause.
  virtual void SetSuspended(bool suspended) = 0;

  virtual void Update(float dt) = 0;
};

}  // namespace jelly
