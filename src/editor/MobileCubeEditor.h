#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "objects/ColourIds.h"

namespace jelly {

class Transform;

// The editor part of an elevator: its travel from its own cell up or down to an end cell, shown
// by the end marker (its first child, which also draws the travel line), and its colour group.
// Dragging the marker belongs to the editor's tools.
class MobileCubeEditor : public Component {
 public:
  const glm::vec3& OrigenPos() const { return origenPos; }
  void SetOrigenPos(const glm::vec3& p) { origenPos = p; }
  const glm::vec3& EndPos() const { return endPos; }
  void SetEndPos(const glm::vec3& p) { endPos = p; }
  bool Editing() const { return editing; }
  void SetEditing(bool value) { editing = value; }
  // Negative when the elevator goes down.
  float TravelY() const { return endPos.y - origenPos.y; }

  int ID() const { return information; }
  // Takes the colour group and shows its marker.
  void SetID(int value);
  const ColourIds::Markers& ElevatorMaterials() const { return E_Mats; }
  void SetElevatorMaterials(const ColourIds::Markers& mats) { E_Mats = mats; }

  Transform* GizmoEndPosition() const { return gizmoEndPosition; }

  // Anchors the travel at the elevator's cell again, keeping its length, and redraws the marker
  // and the line.
  void Reload();
  // -1 picks the next colour group.
  void ChangeID(int value);
  // Shows the colour and names it on the editor's status line.
  void UpdateID();

  void OnEnable() override;
  void DisappearEO() override;
  bool UsesFrameHooks() const override { return false; }

 private:
  glm::vec3 origenPos{0.0f};
  glm::vec3 endPos{0.0f};
  Transform* gizmoEndPosition = nullptr;
  bool editing = false;
  int information = 0;
  ColourIds::Markers E_Mats = ColourIds::ElevatorMarkers();
};

}  // namespace jelly
