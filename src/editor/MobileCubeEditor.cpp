/*
 * Keeps an elevator's end cell, end marker and travel line in step with its position, and its
 * colour marker in step with its group. The travel is not stored: it is the difference of the two
 * end points, so both have to be moved together.
 */
#include "editor/MobileCubeEditor.h"

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/World.h"
#include "objects/MobileCube.h"
#include "objects/StageObjectUtils.h"

namespace jelly {

void MobileCubeEditor::OnEnable() {
  editing = false;
  Reload();
}

void MobileCubeEditor::Reload() {
  // Read before origenPos moves. With an origin at 2, an end at 5 and the elevator now at 4, the
  // travel is 3 and the new end 7.
  float travel = TravelY();
  // Entered only until a marker is found, so a later reload leaves a travel of zero at zero.
  if (gizmoEndPosition == nullptr && transform().childCount() > 0) {
    gizmoEndPosition = transform().children().front();
    gizmoEndPosition->gameObject().SetActive(false);
    // A new elevator starts with a travel of one cell up.
    if (travel == 0.0f) {
      travel = 1.0f;
    }
  }
  origenPos = transform().position();
  endPos = origenPos + glm::vec3(0.0f, travel, 0.0f);
  if (gizmoEndPosition == nullptr) {
    return;
  }
  gizmoEndPosition->SetPosition(endPos);
  if (auto* line = gizmoEndPosition->gameObject().GetComponent<LineRenderer>()) {
    line->SetPosition(0, origenPos + glm::vec3(0.0f, 0.5f, 0.0f));
    line->SetPosition(1, endPos);
  }
}

void MobileCubeEditor::SetID(int value) {
  information = value;
  MobileCube::ShowMarker(gameObject(), E_Mats, information);
}

void MobileCubeEditor::ChangeID(int value) {
  SetID(stageobjects::NextColour(information, value));
  // Comes second because it reports the group that SetID has just stored.
  UpdateID();
}

void MobileCubeEditor::UpdateID() {
  MobileCube::ShowMarker(gameObject(), E_Mats, information);
  // An elevator without a group is "EMPTY" (the id -1 adds no colour word).
  if (information == 0) {
    stageobjects::ReportColour(world(), "EDITOR_ACTION_ELEVATOR_EMPTY", -1);
  } else {
    stageobjects::ReportColour(world(), "EDITOR_ACTION_ELEVATOR_", information);
  }
}

void MobileCubeEditor::DisappearEO() {
  world().DestroyImmediate(gameObject());
}

}  // namespace jelly
