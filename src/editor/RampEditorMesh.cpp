/*
 * Has the ground cubes touching a ramp recompute their shapes when the ramp appears or goes. Short
 * rays from the ramp's middle find them.
 */
#include "editor/RampEditorMesh.h"

#include <optional>

#include "core/UtilsVorbel.h"
#include "editor/GroundEditorMesh.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"

namespace jelly {

glm::vec3 RampEditorMesh::GetDirection(Direction dir) {
  switch (dir) {
    case RIGHT:
      return UtilsVorbel::right;
    case LEFT:
      return UtilsVorbel::left;
    case FORWARD:
      return UtilsVorbel::forward;
    case BACK:
      return UtilsVorbel::back;
    default:
      return UtilsVorbel::zero;
  }
}

void RampEditorMesh::UpdateNeightbours() {
  const glm::vec3 centre = transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
  // Four sides and down, but not up: a cube resting above the ramp is not refreshed from here.
  for (glm::vec3 dir : {GetDirection(RIGHT), GetDirection(LEFT), GetDirection(FORWARD),
                        GetDirection(BACK), UtilsVorbel::down}) {
    const std::optional<RayHit> hit = world().probes().Raycast(centre, dir, 0.6f);
    if (hit && hit->object->CompareTag(tags::GroundMesh)) {
      if (auto* ground = hit->object->GetComponent<GroundEditorMesh>()) {
        ground->DetectNeightbours(false);
      }
    }
  }
}

void RampEditorMesh::DestroyRamp(bool backup) {
  if (auto* collider = gameObject().GetComponent<Collider>()) {
    // Comes before the update, so that the cubes' own probing no longer meets the ramp and counts
    // a side as covered.
    collider->SetEnabled(false);
  }
  UpdateNeightbours();
  // With backup the object stays but its collider is off, so whoever brings it back has to enable
  // it again.
  if (!backup) {
    world().DestroyImmediate(gameObject());
  }
}

}  // namespace jelly
