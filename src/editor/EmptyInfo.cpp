#include "editor/EmptyInfo.h"

#include "core/IceCubeMovementManager.h"
#include "core/UtilsVorbel.h"
#include "editor/EmptyEditorObject.h"

namespace jelly {

void EmptyInfo::FixPlay() {
  GameObject& object = gameObject();
  if (object.CompareTag(tags::SpikesCube)) {
    // The plate collider stays: the pieces find spikes by probing it, under either tag.
    object.SetTag(std::string(tags::DeadCube));
  } else if (object.CompareTag(tags::IceCube)) {
    object.AddComponent<IceCubeMovementManager>();
  }
  RemoveIfAny<EmptyEditorObject>(object);
}

}  // namespace jelly
