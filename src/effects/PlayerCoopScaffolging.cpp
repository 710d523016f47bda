/*
 * Maps each co-op state to one call of Show, which sets marker, shield and particles together, so
 * nothing lingers from the state before.
 */
#include "effects/PlayerCoopScaffolging.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace jelly {

void PlayerCoopScaffolging::NoFriends() {
  Show(false, false, true);
}

void PlayerCoopScaffolging::Activate() {
  Show(true, false, true);
}

void PlayerCoopScaffolging::Desactive() {
  Show(false, true, false);
}

void PlayerCoopScaffolging::Show(bool selected, bool shield, bool particles) {
  // Each part is optional; a null one is skipped and the others still change.
  if (selectedObject != nullptr) {
    selectedObject->SetActive(selected);
  }
  if (shieldObject != nullptr) {
    shieldObject->SetActive(shield);
  }
  if (mubbleParticles != nullptr) {
    if (particles) {
      mubbleParticles->Play();
    } else {
      mubbleParticles->Stop();
    }
  }
}

}  // namespace jelly
