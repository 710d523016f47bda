#pragma once

#include <vector>

#include "core/ParticlePlayer.h"
#include "engine/Component.h"

namespace jelly {

class ParticleSystem;

// Plays the emitters of its direct children as one effect; a one-shot effect removes itself once
// its longest-living particle could have ended.
class ParticleController : public Component, public ParticlePlayer {
 public:
  // No key of its own: it only shows.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  explicit ParticleController(bool destroyOnEnd = true) : destroyOnEnd(destroyOnEnd) {}

  void Awake() override;

  void Play() override;
  void Pause();
  void Stop() override;
  bool isPlaying() const override;

  const std::vector<ParticleSystem*>& Particles() const { return particles; }
  float lifetime() const { return timeToDie; }

 private:
  Routine DieLater();

  std::vector<ParticleSystem*> particles;
  bool destroyOnEnd;
  float timeToDie = 0.0f;
};

}  // namespace jelly
