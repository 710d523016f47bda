/*
 * Writes an elevator to level text, reads it back and turns it into a moving elevator. While
 * editing, the travel ends and colour id live in MobileCubeEditor; SetInfo also keeps the two ends
 * in the record itself. FixPlay builds the MobileCube from both sources and then strips the
 * editor-only parts, so SetInfo has to run before it.
 */
#include "editor/ElevatorInfo.h"

#include "editor/MobileCubeEditor.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "objects/MobileCube.h"

namespace jelly {

std::string ElevatorInfo::GetInfo() {
  GameObject& object = gameObject();
  std::string info = PlacementFields(object);
  if (const std::string parent = ParentField(object); !parent.empty()) {
    info += HEADBOARDSEP + parent;
  }
  // This separator is written with or without a parent field, so ORIGIN never runs into the field
  // before it.
  info += HEADBOARDSEP;
  if (const MobileCubeEditor* editor = object.GetComponent<MobileCubeEditor>()) {
    info += LevelText::VectorField("ORIGIN", editor->OrigenPos()) + HEADBOARDSEP +
            LevelText::VectorField("END", editor->EndPos()) + HEADBOARDSEP + IdField(editor->ID());
  }
  return info;
}

LevelTextError ElevatorInfo::SetInfo(std::string_view info) {
  GameObject& object = gameObject();
  MobileCubeEditor* editor = object.GetComponent<MobileCubeEditor>();
  const LevelTextError error = ApplyFields<HeadBoard>(
      info, kHeadBoard, [&](HeadBoard key, const LevelText::Field& field) -> LevelTextError {
        switch (key) {
          case HeadBoard::TRANSLATE:
          case HeadBoard::ROTATION:
          case HeadBoard::PARENT:
            return ApplyPlaceField(static_cast<int>(key), field, object);
          case HeadBoard::ORIGIN:
          case HeadBoard::END: {
            // Either end is read into the record's own field first, because FixPlay takes the
            // travel from there and not from the editor part.
            glm::vec3& end = key == HeadBoard::ORIGIN ? origenPos : endPos;
            LevelTextError bad = LevelText::ReadVector(field, end);
            if (!bad && editor != nullptr) {
              if (key == HeadBoard::ORIGIN) {
                editor->SetOrigenPos(end);
              } else {
                editor->SetEndPos(end);
              }
            }
            return bad;
          }
          case HeadBoard::ID: {
            int id = 0;
            LevelTextError bad = ReadShortId(field, id);
            if (!bad && editor != nullptr) {
              editor->SetID(id);
              editor->UpdateID();
            }
            return bad;
          }
        }
        return std::nullopt;
      });
  // Reload waits until all fields are in, so it sees both ends and the id together; after an error
  // it is skipped.
  if (!error && editor != nullptr) {
    editor->Reload();
  }
  return error;
}

void ElevatorInfo::FixPlay() {
  GameObject& object = gameObject();
  MobileCube& elevator = object.AddComponent<MobileCube>();
  elevator.SetTravel(origenPos, endPos);
  // Materials and colour id are taken over here because the editor part is removed further down;
  // UpdateID and the search for linked cubes follow once the id is set.
  if (const MobileCubeEditor* editor = object.GetComponent<MobileCubeEditor>()) {
    elevator.SetElevatorMaterials(editor->ElevatorMaterials());
    elevator.SetID(editor->ID());
  }
  elevator.UpdateID();
  elevator.searchLinkedCubes();
  RemoveIfAny<MobileCubeEditor>(object);
  if (Transform* gizmo = object.transform().Find("Gizmo")) {
    world().DestroyImmediate(gizmo->gameObject());
  }
  object.SetLayer(Layers::kResetObjects);
}

}  // namespace jelly
