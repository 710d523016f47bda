/*
 * Adds the editor parts of two prefabs on top of the builders already registered for them. Extend
 * looks up the current builder and registers a new one under the same path, which runs the old one
 * first and then adds the record and editor part.
 */
#include "editor/SandStalactiteEditorTemplates.h"

#include <string>

#include "core/UtilsVorbel.h"
#include "editor/EmptyEditorObject.h"
#include "editor/EmptyInfo.h"
#include "editor/StalactiteEditor.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"

namespace jelly {

namespace {

// `path` again as registered so far, with its record for the container and its editor part.
template <class EditorPart>
void Extend(Templates& templates, const std::string& path, std::string_view container) {
  const Templates::Builder* base = templates.Base(path);
  // With nothing registered to build on, the path is left as it is.
  if (base == nullptr) {
    return;
  }
  templates.Register(path,
                     [base = *base, path, container = std::string(container)](GameObject& root) {
                       base(root);
                       root.AddComponent<EmptyInfo>(path, container);
                       root.AddComponent<EditorPart>();
                     });
}

}  // namespace

void RegisterSandStalactiteEditorTemplates(Templates& templates) {
  Extend<EmptyEditorObject>(templates, "Prefabs/Editor/SandCube", containers::SandCubesContainer);
  Extend<StalactiteEditor>(templates, "Prefabs/Editor/StalactiteCube",
                           containers::StalactiteContainer);
}

}  // namespace jelly
