/*
 * Has each TeleportGuides component on the objects tagged TeleportCube refresh itself, passing
 * over tagged objects without one.
 */
#include "core/TeleportGuides.h"

#include "engine/World.h"

namespace jelly {

void TeleportGuides::UpdateAll(World& world) {
  for (GameObject* object : world.FindGameObjectsWithTag("TeleportCube")) {
    if (TeleportGuides* guides = object->GetComponent<TeleportGuides>()) {
      guides->UpdateGuides();
    }
  }
}

}  // namespace jelly
