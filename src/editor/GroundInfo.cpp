/*
 * Writes a ground block's level record, reads it back field by field, and readies the block first
 * for editing, then for play. Fix refreshes the block's shape, or the ground around a ramp, and
 * stores in deleteOnPlay whether the block is buried. FixPlay acts on that stored answer, so Fix
 * has to run before it; without it the flag stays false and the block is kept.
 */
#include "editor/GroundInfo.h"

#include <optional>

#include "core/UtilsVorbel.h"
#include "editor/GroundEditorMesh.h"
#include "editor/RampEditorMesh.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"

namespace jelly {

std::string GroundInfo::GetInfo() {
  std::string info = PlacementFields(gameObject());
  // A block outside any container reads back outside one.
  if (const Transform* parent = transform().parent()) {
    info += HEADBOARDSEP;
    info += "PARENT";
    info += SEP;
    info += parent->gameObject().name();
  }
  return info;
}

LevelTextError GroundInfo::SetInfo(std::string_view info) {
  GameObject& object = gameObject();
  auto apply = [&object](HeadBoard key, const LevelText::Field& field) {
    switch (key) {
      case HeadBoard::TRANSLATE:
        return ApplyTranslate(field, object);
      case HeadBoard::ROTATION:
        return ApplyRotation(field, object);
      default:
        return ApplyParent(field, object);
    }
  };
  return ApplyFields<HeadBoard>(info, kHeadBoard, apply);
}

void GroundInfo::Fix() {
  if (gameObject().CompareTag(tags::GroundMesh)) {
    if (auto* ground = gameObject().GetComponent<GroundEditorMesh>()) {
      ground->GetMat(std::nullopt);
      ground->DetectNeightbours(false);
    }
  } else if (gameObject().CompareTag(tags::RampMesh)) {
    if (auto* ramp = gameObject().GetComponent<RampEditorMesh>()) {
      ramp->UpdateNeightbours();
    }
  }
  // Probed here and not in FixPlay, which removes blocks one at a time: a block already gone would
  // leave the one behind it looking uncovered.
  deleteOnPlay = IsBuried();
}

void GroundInfo::FixPlay() {
  GameObject& object = gameObject();
  if (object.CompareTag(tags::GroundMesh)) {
    RemoveIfAny<GroundEditorMesh>(object);
  } else if (object.CompareTag(tags::RampMesh)) {
    RemoveIfAny<RampEditorMesh>(object);
  }
  object.SetLayer(Layers::kPlayGround);
  if (deleteOnPlay) {
    world().DestroyImmediate(object);
  }
}

bool GroundInfo::IsBuried() const {
  const GameObject& object = gameObject();
  // Rays of 0.6 from the middle of a one-unit cube end 0.1 past its face, enough to meet a
  // touching neighbour but not one a cell further.
  const glm::vec3 centre = transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
  auto covered = [&](const glm::vec3& dir) {
    const std::optional<RayHit> hit = world().probes().Raycast(centre, dir, 0.6f);
    return hit && (hit->object->tag() == object.tag() || hit->object->CompareTag(tags::RampMesh));
  };
  for (int d = UtilsVorbel::FORWARD; d <= UtilsVorbel::LEFT; ++d) {
    if (!covered(UtilsVorbel::GetDirection(d))) {
      return false;
    }
  }
  return covered(UtilsVorbel::up);
}

}  // namespace jelly
