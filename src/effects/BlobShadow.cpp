#include "effects/BlobShadow.h"

#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"

namespace jelly {

void BlobShadow::OnWillRender() {
  // From inside the piece, whose own collider the ray passes: a foot a hair into the floor as it
  // slides still finds it.
  constexpr float kAbove = 0.5f;
  const auto hit = world().probes().Raycast(piece_->position() + glm::vec3(0.0f, kAbove, 0.0f),
                                            UtilsVorbel::down, kAbove + kReach,
                                            ~Layers::Bit(Layers::kIgnoreRaycast));
  const bool onFloor = hit && !hit->object->CompareTag(tags::RampMesh);
  disc_->SetEnabled(onFloor);
  if (onFloor) {
    transform().SetPositionAndRotation(hit->point + glm::vec3(0.0f, 0.01f, 0.0f),
                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

}  // namespace jelly
