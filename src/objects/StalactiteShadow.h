#pragma once

#include <array>

#include "engine/Component.h"

namespace jelly {

class ParticlePlayer;

// The mark on the floor under a stalactite: particles while it waits, while it falls and when it
// hits.
class StalactiteShadow : public Component {
 public:
  // The emitters, each optional.
  StalactiteShadow(ParticlePlayer* staticParticles, ParticlePlayer* fallingParticles,
                   ParticlePlayer* fallingSquareParticles, ParticlePlayer* hitParticles)
      : staticParticles(staticParticles),
        fallingParticles(fallingParticles),
        fallingSquareParticles(fallingSquareParticles),
        hitParticles(hitParticles) {}

  // Height the mark rises above a snow-covered block, over the snow.
  static constexpr float kOverSnow = 0.21f;

  void PlayStatic();
  void PlayFalling();
  void PlayHit();
  void DisableAllSystems();

  // Settles on the floor below; over a gap it stays where it was placed.
  void Awake() override;
  bool UsesFrameHooks() const override { return false; }
  // No key of its own: it only shows.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }

 private:
  static void Play(ParticlePlayer* particles);

  ParticlePlayer* staticParticles;
  ParticlePlayer* fallingParticles;
  ParticlePlayer* fallingSquareParticles;
  ParticlePlayer* hitParticles;
};

}  // namespace jelly
