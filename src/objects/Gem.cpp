/*
 * Spins a pick-up in place and looks each frame for a piece in the unit below its position. The
 * first hit on an object with a MobileObjectManager collects it: a sound, a zero scale, a "gem"
 * entry for the level and a particle effect. The earned flag joins these steps, as it stops both
 * the spin and the probe until ResetObject clears it. Awake has to run before a reset, because it
 * records the scale that the reset restores.
 */
#include "objects/Gem.h"

#include <glm/gtc/quaternion.hpp>

#include "core/LevelController.h"
#include "core/MobileObjectManager.h"
#include "core/ParticlePlayer.h"
#include "core/PlayServices.h"
#include "core/SfxPlayer.h"
#include "core/UtilsVorbel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace jelly {

namespace {

// The collect effect is thrown this share of the way towards the camera, in front of the stage.
constexpr float kTowardsCamera = 0.9f;

}  // namespace

void Gem::SetCollectParticles(std::string templatePath, Transform* point) {
  collectParticles = std::move(templatePath);
  collectParticlesPoint = point;
}

void Gem::Awake() {
  audioFx = "AudioEvents/GemsCollect";
  originalScale = transform().localScale();
}

void Gem::Update(float /*dt*/) {
  if (earned) {
    return;
  }
  y += velocity;
  transform().SetRotation(glm::angleAxis(glm::radians(y), UtilsVorbel::up));
  const std::optional<RayHit> hit =
      world().probes().Raycast(transform().position() - UtilsVorbel::up, UtilsVorbel::up, 1.0f);
  if (hit && hit->object != nullptr && hit->object->GetComponent<MobileObjectManager>()) {
    Collect();
  }
}

void Gem::Collect() {
  earned = true;
  PlayServices& services = world().context().Get<PlayServices>();
  if (services.sfxPlayer != nullptr) {
    services.sfxPlayer->PlaySFX(audioFx);
  }
  if (GameObject* shown = world().Find("Gem")) {
    shown->transform().SetLocalScale(glm::vec3(0.0f));
  }
  if (services.levelController != nullptr) {
    services.levelController->AddToLevelInfo("gem");
  }
  SpawnCollectEffect();
}

void Gem::SpawnCollectEffect() {
  const Camera* view = Camera::Main(world());
  if (view == nullptr || collectParticlesPoint == nullptr || collectParticles.empty()) {
    return;
  }
  const glm::vec3 from = collectParticlesPoint->position();
  // The camera's position gives only the distance, and its rotation gives the direction, its local
  // negative z axis. With the camera 10 units from the point, the effect appears 9 units along
  // that axis.
  const float m = glm::length((view->transform().position() - from) * kTowardsCamera);
  const glm::vec3 b = view->transform().TransformDirection({0.0f, 0.0f, -1.0f});
  GameObject* effect =
      world().Instantiate(collectParticles, from + b * m, collectParticlesPoint->rotation());
  if (effect == nullptr) {
    return;
  }
  if (ParticlePlayer* player = effect->GetComponent<ParticlePlayer>()) {
    player->Play();
  }
}

void Gem::ResetObject() {
  earned = false;
  transform().SetLocalScale(originalScale);
}

// The turn angle stays out of the key, so two states that differ only in the spin write the same
// key.
Component::KeyPart Gem::WriteKey(KeyWriter& key) const {
  key.Flag(earned);
  key.Position(transform().position());
  return KeyPart::kWritten;
}

}  // namespace jelly
