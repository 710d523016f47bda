/*
 * Gives single-cell blocks the behaviour they need, chosen by tag. Fix adjusts the arrow cube to
 * its placed rotation, and FixPlay adds or converts the play components and then drops the editor
 * part.
 */
#include "editor/EmptyInfo.h"

#include "core/IceCubeMovementManager.h"
#include "core/UtilsVorbel.h"
#include "editor/EmptyEditorObject.h"
#include "objects/DesertSpikes.h"
#include "objects/DirectionalCube.h"
#include "objects/MubbleLaser.h"
#include "objects/SandCube.h"
#include "objects/Spikes.h"
#include "objects/StalactiteCube.h"

namespace jelly {

void EmptyInfo::Fix() {
  GameObject& object = gameObject();
  if (DirectionalCube* arrow = object.GetComponent<DirectionalCube>();
      arrow != nullptr && object.CompareTag(tags::DirectionalCube)) {
    // The direction is derived from the yaw, so the rotation must already be set when this runs.
    arrow->setNewDirection(object.transform().eulerAngles().y);
  }
}

// The first matching tag decides and the rest are skipped, so the spikes' new tag is not tested
// again. A block with none of these tags only loses its editor part.
void EmptyInfo::FixPlay() {
  GameObject& object = gameObject();
  if (object.CompareTag(tags::SpikesCube)) {
    // The plate collider stays: the pieces find spikes by probing it, under either tag.
    object.SetTag(std::string(tags::DeadCube));
    object.AddComponent<Spikes>();
  } else if (object.CompareTag(tags::MubbleLaser)) {
    object.AddComponent<MubbleLaser>();
  } else if (object.CompareTag(tags::DesertSpikes)) {
    DesertSpikes::ConvertForPlay(object);
  } else if (object.CompareTag(tags::IceCube)) {
    object.AddComponent<IceCubeMovementManager>();
  } else if (object.CompareTag(tags::StalactiteCube)) {
    StalactiteCube::ConvertForPlay(object);
  } else if (object.CompareTag(tags::SandCube)) {
    object.AddComponent<SandCube>();
  } else if (object.CompareTag(tags::DirectionalCube)) {
    DirectionalCube::ShapeForPlay(object);
  }
  RemoveIfAny<EmptyEditorObject>(object);
}

}  // namespace jelly
