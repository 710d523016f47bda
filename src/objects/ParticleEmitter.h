#pragma once

#include "core/ParticlePlayer.h"
#include "engine/Component.h"

namespace jelly {

// A particle emitter's running state; the renderer draws its particles while it plays.
class ParticleEmitter : public Component, public ParticlePlayer {
 public:
  explicit ParticleEmitter(bool playOnAwake = true) : playing_(playOnAwake) {}

  void Play() override { playing_ = true; }
  void Stop() override { playing_ = false; }
  bool isPlaying() const override { return playing_; }

 private:
  bool playing_;
};

}  // namespace jelly
