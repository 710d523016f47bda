#include "objects/CarrierRiders.h"

#include <optional>
#include <vector>

#include "core/MobileObjectManager.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

bool CarrierRiders::Attach(Transform& carrier) {
  const std::optional<RayHit> hit = carrier.gameObject().world().probes().Raycast(
      carrier.position() + UtilsVorbel::up * 0.8f, UtilsVorbel::up, 0.3f);
  if (!hit) {
    return false;
  }
  if (auto* piece = hit->object->GetComponent<MobileObjectManager>()) {
    piece->SetParent(carrier);
  }
  return true;
}

void CarrierRiders::Release(Transform& carrier) {
  // The carrier's own parts (its colour marks) are children too: every piece among the children
  // is let go, not only a first child.
  const std::vector<Transform*> children = carrier.children();
  for (Transform* child : children) {
    if (auto* rider = child->gameObject().GetComponent<MobileObjectManager>()) {
      rider->MakeFree();
    }
  }
}

}  // namespace jelly
