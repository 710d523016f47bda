#include "editor/ElevatorDoorEditorTemplates.h"

#include <memory>
#include <string>

#include "core/UtilsVorbel.h"
#include "editor/ButtonStoneInfo.h"
#include "editor/ElevatorInfo.h"
#include "editor/EmptyEditorObject.h"
#include "editor/MobileCubeEditor.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "objects/Button.h"
#include "objects/MobileCube.h"

namespace jelly {

namespace {

// The travel probe of the editor's elevator tool looks through this layer.
constexpr int kGizmoLayer = 9;
constexpr glm::vec4 kGizmo{1.0f, 1.0f, 1.0f, 0.5f};

void Elevator(GameObject& root, const std::string& path, const std::shared_ptr<const Mesh>& cube) {
  // The elevator moves only once the stage is built for play.
  PrefabInfo::RemoveIfAny<MobileCube>(root);
  GameObject& gizmo = root.world().CreateObject("Gizmo", &root.transform());
  gizmo.transform().SetSiblingIndex(0);
  gizmo.SetTag(std::string(tags::EditorObject));
  gizmo.SetLayer(kGizmoLayer);
  gizmo.transform().SetLocalScale(glm::vec3(0.5f));
  gizmo.AddComponent<MeshRenderer>(cube, kGizmo);
  gizmo.AddComponent<LineRenderer>(2, kGizmo).SetWidths(0.05f, 0.05f);
  root.AddComponent<MobileCubeEditor>();
  root.AddComponent<ElevatorInfo>(path);
}

void Block(GameObject& root, const std::string& path) {
  const bool button = root.CompareTag(tags::ButtonCube) || root.CompareTag(tags::DesertButton);
  if (button && root.GetComponent<BoxCollider>() == nullptr) {
    root.AddComponent<BoxCollider>();
  }
  root.AddComponent<ButtonStoneInfo>(path);
  root.AddComponent<EmptyEditorObject>();
}

}  // namespace

void RegisterElevatorDoorEditorTemplates(Templates& templates) {
  const auto cube = templates.Keep(Mesh::Cube());
  const char* const paths[] = {"Prefabs/Editor/MobileCube",   "Prefabs/Editor/StoneDoor",
                               "Prefabs/Editor/Button",       "Prefabs/Editor/ButtonPulse",
                               "Prefabs/Editor/ButtonSwitch", "Prefabs/Editor/Desert_Button",
                               "Prefabs/Editor/Desert_Door"};
  for (const std::string path : paths) {
    const Templates::Builder* play = templates.Base(path);
    if (play == nullptr) {
      continue;
    }
    templates.Register(path, [play = *play, path, cube](GameObject& root) {
      play(root);
      // Registered twice, the editor form is still made once.
      if (root.GetComponent<PrefabInfo>() != nullptr) {
        return;
      }
      if (root.CompareTag(tags::MobileCube)) {
        Elevator(root, path, cube);
      } else {
        Block(root, path);
      }
      // Off the reset layer until played; a button's pick box is kept out of its plate probe.
      root.SetLayer(root.CompareTag(tags::ButtonCube) ? Button::kIgnoredLayer : Layers::kDefault);
    });
  }
}

}  // namespace jelly
