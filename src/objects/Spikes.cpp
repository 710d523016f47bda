#include "objects/Spikes.h"

#include "core/IceCubeMovementManager.h"
#include "core/PlayerMovementManager.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

void Spikes::Update(float /*dt*/) {
  const glm::vec3 from = transform().position() - glm::vec3(0.0f, 0.1f, 0.0f);
  // The spikes' own plate may still be there for the pieces' probes; look past it.
  for (const RayHit& hit : world().probes().RaycastAll(from, UtilsVorbel::up, 0.2f)) {
    if (hit.object == &gameObject()) {
      continue;
    }
    if (auto* player = hit.object->GetComponent<PlayerMovementManager>()) {
      player->Kill(UtilsVorbel::zero);
    } else if (auto* ice = hit.object->GetComponent<IceCubeMovementManager>()) {
      ice->Dead();
    }
    return;
  }
}

}  // namespace jelly
