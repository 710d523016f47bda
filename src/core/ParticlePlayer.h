#pragma once

namespace jelly {

// A particle effect that can be started and stopped: one emitter, or an effect's controller.
class ParticlePlayer {
 public:
  virtual ~ParticlePlayer() = default;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool isPlaying() const = 0;
};

}  // namespace jelly
