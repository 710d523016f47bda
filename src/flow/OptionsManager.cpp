/*
 * Passes the state on to the given button's active flag; the options list plays no part.
 */
#include "flow/OptionsManager.h"

#include "engine/GameObject.h"

namespace jelly {

void OptionsManager::SetVisible(GameObject& button, bool state) {
  button.SetActive(state);
}

}  // namespace jelly
