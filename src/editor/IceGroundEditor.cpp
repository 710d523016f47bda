/*
 * Tells ice from other ground by its component, not its tag.
 */
#include "editor/IceGroundEditor.h"

#include "engine/GameObject.h"

namespace jelly {

bool IceGroundEditor::CountsAsSide(const GameObject& ground) const {
  return ground.GetComponent<IceGroundEditor>() != nullptr;
}

}  // namespace jelly
