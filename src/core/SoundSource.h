#pragma once

namespace jelly {

// One sound player of the audio side, owned by the block that asked for it. Its clip, looping
// and volume are fixed when it is made.
class SoundSource {
 public:
  virtual ~SoundSource() = default;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool isPlaying() const = 0;
};

}  // namespace jelly
