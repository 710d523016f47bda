/*
 * Places a floor mark once, in Awake, by a ray cast straight down, then swaps which of its four
 * optional emitters run. Each switch stops all four before starting its own, so the particles of
 * one phase are told to stop before the next begins, whatever order the calls come in.
 */
#include "objects/StalactiteShadow.h"

#include "core/ParticlePlayer.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "objects/SnowRef.h"

namespace jelly {

// The ray starts half a unit above the object, so a mark placed level with the floor still meets
// it.
void StalactiteShadow::Awake() {
  // On the floor the stalactite lands on, however high over it the level placed it.
  const auto hit = world().probes().Raycast(transform().position() + glm::vec3(0.0f, 0.5f, 0.0f),
                                            UtilsVorbel::down);
  if (hit) {
    const bool snow = hit->object->GetComponent<SnowRef>() != nullptr;
    transform().SetPosition(hit->point + glm::vec3(0.0f, snow ? kOverSnow : 0.01f, 0.0f));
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
