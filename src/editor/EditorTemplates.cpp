/*
 * Turns play builders into editor builders by wrapping them: the builder registered so far runs
 * first, then a decoration adds the level record and an editor component and, for pieces that
 * move, takes the movement component off. Extend does the wrapping, while Ground, Block, Player
 * and Goal supply the decorations. The order matters, because the decorations look for components
 * and children that the wrapped builder has already made. The last four calls hand other placeable
 * blocks to their own registration functions.
 */
#include "editor/EditorTemplates.h"

#include <functional>
#include <memory>
#include <string>

#include "core/GoalIdentity.h"
#include "core/IceCubeMovementManager.h"
#include "core/PlayerMovementManager.h"
#include "core/UtilsVorbel.h"
#include "editor/DesertGroundEditor.h"
#include "editor/DirectionalTeleportEditorTemplates.h"
#include "editor/ElevatorDoorEditorTemplates.h"
#include "editor/EmptyEditorObject.h"
#include "editor/EmptyInfo.h"
#include "editor/GoalInfo.h"
#include "editor/GroundInfo.h"
#include "editor/IceGroundEditor.h"
#include "editor/LaserDesertEditorTemplates.h"
#include "editor/PlayerInfo.h"
#include "editor/RampEditorMesh.h"
#include "editor/SandStalactiteEditorTemplates.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Templates.h"

namespace jelly {

namespace {

using Decorate = std::function<void(GameObject& root, const std::string& path)>;

// Registers `path` again as the object registered so far followed by `decorate`.
void Extend(Templates& templates, const std::string& path, Decorate decorate) {
  const Templates::Builder* base = templates.Base(path);
  if (base == nullptr) {
    return;
  }
  // The base builder is copied, not referenced, because the new builder takes over its path. Each
  // call wraps whatever is registered at that moment, so extending a path twice would run its
  // decoration twice on every object.
  templates.Register(path, [base = *base, path, decorate = std::move(decorate)](GameObject& root) {
    base(root);
    decorate(root, path);
  });
}

// Makes the decoration for one ground world. The shapes are shared by all cubes built from it, and
// a new cube starts with the FULL mesh, the shape for no neighbours, until its editor part probes
// the stage.
template <class Editor>
Decorate Ground(std::shared_ptr<const GroundShapes> shapes) {
  return [shapes = std::move(shapes)](GameObject& root, const std::string& path) {
    if (auto* renderer = root.GetComponent<MeshRenderer>()) {
      renderer->SetMesh(shapes->meshes[static_cast<std::size_t>(GroundType::FULL)].mesh);
    }
    root.AddComponent<Editor>(shapes);
    root.AddComponent<GroundInfo>(path);
  };
}

// Spikes, ice cubes and the like: a record with its container and the plain editor part.
Decorate Block(std::string_view container) {
  // The view is copied into a string because the lambda runs after this call has returned.
  return [container = std::string(container)](GameObject& root, const std::string& path) {
    // The cube moves only once the stage is built for play.
    PrefabInfo::RemoveIfAny<IceCubeMovementManager>(root);
    root.AddComponent<EmptyInfo>(path, container);
    root.AddComponent<EmptyEditorObject>();
  };
}

void Player(GameObject& root, const std::string& path) {
  // The piece moves only once the stage is built for play; its id stays with the record.
  int id = 0;
  // The id is read before the mover is removed, as it is lost with that component. Without a piece
  // or a mover the record gets id 0.
  if (Transform* piece = root.transform().Find(tags::Player)) {
    if (const auto* mover = piece->gameObject().GetComponent<PlayerMovementManager>()) {
      id = mover->PlayerID();
    }
    PrefabInfo::RemoveIfAny<PlayerMovementManager>(piece->gameObject());
  }
  // Every player container carries this name, the coop one too: undo recognises it by name.
  root.SetName(std::string(containers::PlayerContainer));
  root.AddComponent<PlayerInfo>(path, id);
  root.AddComponent<EmptyEditorObject>();
}

void Goal(GameObject& root, const std::string& path) {
  const auto* goal = root.GetComponent<GoalIdentity>();
  // The identity component stays on the goal; the record only copies its id, or takes 0 if there
  // is none.
  root.AddComponent<GoalInfo>(path, goal != nullptr ? goal->GoalId() : 0);
  root.AddComponent<EmptyEditorObject>();
}

}  // namespace

void RegisterEditorTemplates(Templates& templates) {
  Extend(templates, "Prefabs/Editor/Ground_Forest",
         Ground<GroundEditorMesh>(GroundShapes::Build(templates, "Forest", WorldKind::Forest)));
  Extend(templates, "Prefabs/Editor/Ground_Ice",
         Ground<IceGroundEditor>(GroundShapes::Build(templates, "Ice", WorldKind::Ice)));
  Extend(templates, "Prefabs/Editor/Ground_Desert",
         Ground<DesertGroundEditor>(GroundShapes::Build(templates, "Desert", WorldKind::Desert)));
  for (const char* ramp :
       {"Prefabs/Editor/Ramp_Forest", "Prefabs/Editor/Ramp_Ice", "Prefabs/Editor/Ramp_Desert"}) {
    // Ramps share the ground's record type but have an editor part of their own, which takes no
    // shape set.
    Extend(templates, ramp, [](GameObject& root, const std::string& path) {
      root.AddComponent<RampEditorMesh>();
      root.AddComponent<GroundInfo>(path);
    });
  }
  for (const char* player : {"Prefabs/Editor/PlayerContainer", "Prefabs/Editor/PlayerCoop"}) {
    Extend(templates, player, Player);
  }
  for (const char* goal : {"Prefabs/Editor/GoalCube", "Prefabs/Editor/GoalCubeCoop"}) {
    Extend(templates, goal, Goal);
  }
  Extend(templates, "Prefabs/Editor/IceCube", Block(containers::IceContainer));
  Extend(templates, "Prefabs/Editor/SpikesEditor", Block(containers::LevelObjects));
  RegisterLaserDesertEditorTemplates(templates);
  RegisterDirectionalTeleportEditorTemplates(templates);
  RegisterElevatorDoorEditorTemplates(templates);
  RegisterSandStalactiteEditorTemplates(templates);
}

}  // namespace jelly
