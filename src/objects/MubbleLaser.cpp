#include "objects/MubbleLaser.h"

#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "objects/Laser.h"
#include "objects/StageObjectUtils.h"

namespace jelly {

void MubbleLaser::RotateLaser() {
  stageobjects::PlaySfx(world(), audioFx);
  glm::vec3 p = transform().position();
  // A laser still turning stops the chain: what lies below it keeps its turn for later.
  while (const auto hit =
             world().probes().Raycast(p + glm::vec3(0.0f, 0.1f, 0.0f), UtilsVorbel::down, 0.2f)) {
    Laser* laser = hit->object->GetComponentInChildren<Laser>();
    if (laser == nullptr || laser->OnRotation()) {
      return;
    }
    laser->SetOnRotation(true);
    p = hit->object->transform().position();
  }
}

}  // namespace jelly
