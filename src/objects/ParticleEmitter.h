#pragma once

#include "core/ParticlePlayer.h"
#include "engine/ParticleSystem.h"

namespace jelly {

// A level object's particle emitter, started and stopped through the play core's interface.
class ParticleEmitter : public ParticleSystem, public ParticlePlayer {
 public:
  explicit ParticleEmitter(bool playOnAwake = true, const ParticleSettings& settings = {})
      : ParticleSystem(playOnAwake, settings) {}

  void Play() override { ParticleSystem::Play(); }
  void Stop() override { ParticleSystem::Stop(); }
  bool isPlaying() const override { return ParticleSystem::isPlaying(); }
};

}  // namespace jelly
