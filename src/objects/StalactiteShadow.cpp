#include "objects/StalactiteShadow.h"

#include "core/ParticlePlayer.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "objects/SnowRef.h"

namespace jelly {

void StalactiteShadow::Awake() {
  const auto hit = world().probes().Raycast(transform().position() + glm::vec3(0.0f, 0.5f, 0.0f),
                                            UtilsVorbel::down, 0.6f);
  if (hit) {
    if (hit->object->GetComponent<SnowRef>() != nullptr) {
      transform().Translate({0.0f, kOverSnow, 0.0f});
    } else {
      transform().SetPosition(hit->point + glm::vec3(0.0f, 0.01f, 0.0f));
    }
  }
  PlayStatic();
}

void StalactiteShadow::Play(ParticlePlayer* particles) {
  if (particles != nullptr) {
    particles->Play();
  }
}

void StalactiteShadow::DisableAllSystems() {
  for (ParticlePlayer* p :
       {staticParticles, fallingParticles, fallingSquareParticles, hitParticles}) {
    if (p != nullptr) {
      p->Stop();
    }
  }
}

void StalactiteShadow::PlayStatic() {
  DisableAllSystems();
  Play(staticParticles);
}

void StalactiteShadow::PlayFalling() {
  DisableAllSystems();
  Play(fallingSquareParticles);
  Play(fallingParticles);
}

void StalactiteShadow::PlayHit() {
  DisableAllSystems();
  Play(hitParticles);
}

}  // namespace jelly
