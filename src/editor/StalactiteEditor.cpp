/*
 * Destroys the whole object, this component included.
 */
#include "editor/StalactiteEditor.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

void StalactiteEditor::DisappearEO() {
  world().DestroyImmediate(gameObject());
}

}  // namespace jelly
