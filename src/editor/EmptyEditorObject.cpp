/*
 * Destroys the component's own object, so nothing may use either afterwards.
 */
#include "editor/EmptyEditorObject.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

void EmptyEditorObject::DisappearEO() {
  world().DestroyImmediate(gameObject());
}

}  // namespace jelly
