/*
 * Saves and restores a laser block from two objects: the position belongs to the block, the
 * rotation to the child that carries the Laser.
 */
#include "editor/LaserInfo.h"

#include "editor/EmptyEditorObject.h"
#include "engine/GameObject.h"
#include "objects/Laser.h"

namespace jelly {

GameObject& LaserInfo::Emitter() const {
  Laser* laser = gameObject().GetComponentInChildren<Laser>(true);
  return laser != nullptr ? laser->gameObject() : gameObject();
}

std::string LaserInfo::GetInfo() {
  Snap(gameObject());
  return LevelText::VectorField("TRANSLATE", gameObject().transform().position()) + HEADBOARDSEP +
         LevelText::VectorField("ROTATION", Emitter().transform().eulerAngles());
}

LevelTextError LaserInfo::SetInfo(std::string_view info) {
  return ApplyPlacement(info, gameObject(), parent, Emitter());
}

void LaserInfo::Fix() {
  if (Laser* laser = gameObject().GetComponentInChildren<Laser>(true)) {
    // Has to follow SetInfo, which turns the emitter; taken sooner, the rest angles would be those
    // from before the record was applied.
    laser->SetLastRot(laser->transform().eulerAngles());
  }
}

void LaserInfo::FixPlay() {
  RemoveIfAny<EmptyEditorObject>(gameObject());
}

}  // namespace jelly
