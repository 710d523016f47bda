/*
 * Drives several particle emitters together. Awake must run before Play, since it collects the
 * emitters and works out the wait before removal.
 */
#include "effects/ParticleController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"

namespace jelly {

void ParticleController::Awake() {
  particles.clear();
  for (Transform* child : transform().children()) {
    if (auto* emitter = child->gameObject().GetComponent<ParticleSystem>()) {
      particles.push_back(emitter);
    }
  }
  if (destroyOnEnd) {
    timeToDie = 0.0f;
    for (const ParticleSystem* p : particles) {
      // Lifetimes of 0.5 and 1.2 give a wait of 1.2 seconds; with no emitters it stays 0.
      timeToDie = std::max(timeToDie, p->settings().lifetime);
    }
  }
}

void ParticleController::Play() {
  for (ParticleSystem* p : particles) {
    p->Play();
  }
  if (destroyOnEnd) {
    StartRoutine(DieLater());
  }
}

// The wait counts from Play; neither Pause nor Stop cancels it.
Routine ParticleController::DieLater() {
  co_await WaitSeconds{timeToDie};
  world().Destroy(gameObject());
}

void ParticleController::Pause() {
  for (ParticleSystem* p : particles) {
    p->Pause();
  }
}

void ParticleController::Stop() {
  for (ParticleSystem* p : particles) {
    p->Stop();
  }
}

bool ParticleController::isPlaying() const {
  return std::ranges::any_of(particles, [](const ParticleSystem* p) { return p->isPlaying(); });
}

}  // namespace jelly
