/*
 * Wraps the play builders of two placeable blocks so that each built object also gets a level
 * record, naming its container, and the plain editor part.
 */
#include "editor/DirectionalTeleportEditorTemplates.h"

#include <string>

#include "core/UtilsVorbel.h"
#include "editor/EmptyEditorObject.h"
#include "editor/EmptyInfo.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/physics/Collider.h"

namespace jelly {

void RegisterDirectionalTeleportEditorTemplates(Templates& templates) {
  struct Kind {
    const char* path;
    std::string_view container;
    bool fillCell;
  };
  for (const Kind kind : {Kind{"Prefabs/Editor/DirectionalCube", containers::LevelObjects, true},
                          Kind{"Prefabs/Editor/Teleport", containers::TeleportContainer, false}}) {
    const Templates::Builder* play = templates.Base(kind.path);
    if (play == nullptr) {
      continue;
    }
    // The lambda holds its own copy of the earlier builder, since this call registers another
    // under the same path.
    templates.Register(kind.path, [play = *play, kind](GameObject& root) {
      play(root);
      // Centre 0.5 and size 1 make the box span 0 to 1 in height, the full cell.
      if (BoxCollider* box = root.GetComponent<BoxCollider>(); box != nullptr && kind.fillCell) {
        box->SetCenter({0.0f, 0.5f, 0.0f});
        box->SetSize(glm::vec3(1.0f));
      }
      root.AddComponent<EmptyInfo>(kind.path, std::string(kind.container));
      root.AddComponent<EmptyEditorObject>();
    });
  }
}

}  // namespace jelly
