/*
 * Wraps the play builder of each listed prefab path in an editor builder registered under the same
 * path. An object built from it first gets its play form, then the decorate step of its path,
 * which adds the level record, and last the plain editor part.
 */
#include "editor/LaserDesertEditorTemplates.h"

#include <functional>
#include <string>

#include "core/UtilsVorbel.h"
#include "editor/EmptyEditorObject.h"
#include "editor/EmptyInfo.h"
#include "editor/LaserInfo.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/physics/Collider.h"
#include "objects/MubbleLaser.h"

namespace jelly {

namespace {

struct EditorPart {
  const char* path;
  std::function<void(GameObject& root, const std::string& path)> decorate;
};

void LaserRecord(GameObject& root, const std::string& path) {
  root.AddComponent<LaserInfo>(path, std::string(containers::LaserContainer));
}

void ControllerRecord(GameObject& root, const std::string& path) {
  // A tap turns lasers only once the stage is built for play.
  PrefabInfo::RemoveIfAny<MubbleLaser>(root);
  root.AddComponent<EmptyInfo>(path, std::string(containers::LaserContainer));
}

void SpikesRecord(GameObject& root, const std::string& path) {
  // Something to pick in the editor; play takes it away so pieces pass over the spikes.
  root.AddComponent<BoxCollider>();
  root.AddComponent<EmptyInfo>(path, std::string(containers::DesertSpikesContainer));
}

}  // namespace

void RegisterLaserDesertEditorTemplates(Templates& templates) {
  const EditorPart parts[] = {{"Prefabs/Editor/Laser", LaserRecord},
                              {"Prefabs/Editor/LaserX2", LaserRecord},
                              {"Prefabs/Editor/MubbleLaser", ControllerRecord},
                              {"Prefabs/Editor/Desert_Spikes", SpikesRecord}};
  for (const EditorPart& part : parts) {
    const Templates::Builder* play = templates.Base(part.path);
    // A path without a play form is skipped and gets no editor form either.
    if (play == nullptr) {
      continue;
    }
    // Builder and part are captured by value: `parts` ends with this function, and the new
    // registration takes over the path that `play` was looked up under.
    templates.Register(part.path, [play = *play, part](GameObject& root) {
      play(root);
      part.decorate(root, part.path);
      root.AddComponent<EmptyEditorObject>();
    });
  }
}

}  // namespace jelly
